/*
 * A static IsolatedHome redirects HOME before main, so before any test runs.
 */
#include "host/IsolatedHome.h"

static const IsolatedHome isolatedHome;
