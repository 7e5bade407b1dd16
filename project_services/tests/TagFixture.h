// An installation with a tag-supporting program ("TGA10", equipment tags): its tag
// database template with the tag table "TagData", its application database with the data
// definitions, and a server started for it with the tag services.
#pragma once

#include <string>

#include "project_services/tags/clsTagServices.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {

class TagFixture : public InstalledRoot {
  protected:
    void SetUp() override;
    // The names of the work copy's tag table in lOrder, lTagId order, joined by "|".
    std::string TagNames();
    std::string WorkTagDb() const { return pds->Project()->WorkingJobPath() + "/TGA10Tag.mdb"; }
    void SaveAs(const std::string& name);
    // Runs before the server starts: a fixture of the other generation sets its record.
    virtual void BeforeStart() {}

    clsTagServices* tags = nullptr;
};

}  // namespace m44::ps::testing
