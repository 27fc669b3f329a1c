// What each TALVO switch means, for the stand-in's report of the settings it received.
#pragma once

#include <string>

// Describes a switch item such as "-A2", "-~h3,027,071" or "-Ufoo": its meaning and value.
std::string DescribeSwitch(const std::string& item);
