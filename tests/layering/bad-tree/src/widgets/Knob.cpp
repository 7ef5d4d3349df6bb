// A widget that reaches up into the editor window: the check must refuse it.
#include "editor/Window.h"
