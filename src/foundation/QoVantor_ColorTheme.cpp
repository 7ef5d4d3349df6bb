#include "foundation/QoVantor_ColorTheme.h"

// Derived colours are computed from the field they name so that changing a base
// colour carries through to every shade built on it. The label background is declared
// before the unit body it derives from, so it is set once the body exists.
QoVantor_ColorTheme::QoVantor_ColorTheme()
    : mainBgColor (0xff303030),
      rackBgColor (0xff202020),
      rackBgBrightColor (rackBgColor.brighter (0.8f)),
      filterAccentColor (0xffd0d0d0),
      unitBodyColor (0xff4e4e4e),
      unitHeaderColor (unitBodyColor.darker (0.19f)),
      displayBgColor (0xff222222),
      unitTitleTextColor (0xffc3c3c3),
      unitButtonOnColor (0xffa0a0a0),
      unitButtonColor (unitHeaderColor),
      unitButtonTextOnColor (0xffc0c0c0),
      unitButtonTextOffColor (0xff121212),
      modSlotOutlineColor (unitBodyColor.darker (0.35f)),
      knobTextBoxBgColor (unitBodyColor.darker (0.9f)),
      labelTextColor (0xffd0d0d0),
      selectorOnColor (0xffd0d0d0),
      selectorColor (unitBodyColor),
      selectorTextOnColor (unitBodyColor),
      selectorTextOffColor (0xffa0a0a0),
      filterKnobTextColor (0xffc0c0c0),
      filterKnobThumbColor (filterAccentColor.darker (0.1f)),
      filterKnobTextBoxBgColor (unitBodyColor.darker (0.3f)),
      filterModSlotOutlineColor (unitBodyColor.darker (0.25f)),
      rackBgRaisedColor (rackBgColor.brighter (0.1f)),
      lfoColor (0xff00a960),
      twodLfoColor (0xff9fc24d),
      rndColor (0xfff8c100),
      envfColor (0xffc82c55),
      xyColor (0xfff8a39d),
      stepSeqColor (0xff915da3),
      shaperColor (0xff7ecef4),
      macroColor (0xfffa8128),
      gateSeqColor (0xff2cb4ad),
      mathColor (0xffeae1cf),
      knobThumbBaseColor (0xffa0a0a0),
      fxHeaderColor (0xff353535),
      fxBodyColor (unitBodyColor),
      timeFxAccentColor (0xff006cfa),
      knobVelocityOffset (0.033),
      ratio2 (0.041),
      ratio3 (0.048),
      ratio4 (0.048)
{
    filterLabelBgColor = unitBodyColor.darker (0.25f);
}
