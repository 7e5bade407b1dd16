// The installation step of the desktop program: lays out the family folders and databases,
// then the program's own data (translations, ventilation standards, air-system type defaults,
// chiller type defaults and templates, city weather, sample weather).
#pragma once

#include <string>

#include "app/core/Installation.h"

namespace m44::qzt {

// Makes what is missing under `root`: the family layout when `root` holds no installation,
// and each of the program's data files that is absent (an older installation gains them).
// Files already present are left alone, except a ventilation database without the
// outdoor-air requirements of its usages, which is built again. Raises the runtime error of the
// first failure.
void EnsureInstallation(const std::string& root, const InstallationSources& sources);

// What keeps the program from starting on the installation under `root`, as the message
// to show; empty when it can start. An installation its user cannot write is said before
// anything is read for it: that user may not reach the source tables at all (a build
// inside another user's private folder), and the folder to mend is the one to name.
// Otherwise what is missing is made (EnsureInstallation) and its first failure told.
std::string InstallationProblem(const std::string& root, const InstallationSources& sources);

}  // namespace m44::qzt
