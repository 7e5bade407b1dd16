// The data upgrade of the main program: conversion of QZT v3.2 projects through the
// translator program Qzt32240, which lies in the main program's own folder.
#pragma once

#include <string>

#include "app/core/Plugins.h"

namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

class CDataUpgrade : public qzt::IDataUpgrade {
  public:
    // `translatorFolder` holds the Qzt32240 program.
    CDataUpgrade(ps::clsProjectDataServer& pds, std::string translatorFolder);
    // Version 32 to 42 retrieves the chosen old project into the current one through the
    // project data server, which shows its own messages; other versions raise OnError.
    void ConvertData(int fromVersion, int toVersion, const std::string& archiveFile) override;
    // The translator program in `folder`.
    static std::string TranslatorPath(const std::string& folder);

  private:
    ps::clsProjectDataServer& pds_;
    std::string folder_;
};

// Fills the main program's upgrade slot with CDataUpgrade, the translator taken from
// `translatorFolder`.
void RegisterDataUpgrade(qzt::AppState& state, const std::string& translatorFolder);

}  // namespace m44::bulk
