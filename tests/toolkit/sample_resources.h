// The sample dialogs, menu and strings the kit's tests run, compiled from sample.rc.
#pragma once

#include "toolkit/core/resource.h"

extern const ResourceSet SampleResources;

// Control numbers of the sample dialog (the #defines of sample.rc).
constexpr int kRadioA = 101, kRadioB = 102, kRadioC = 103, kRadioOff = 104;
constexpr int kCheck = 110, kEdit = 120, kNumber = 121, kList = 130, kGroup = 140, kLabel = 141;
constexpr int kHelpButton = 108;
