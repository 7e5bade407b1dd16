// Every entry under a folder with its kind and its very bytes, and the names two such
// listings disagree on: a failure names the entries that changed, not their bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace m44::ps::testing {

// Links are not followed: a link is listed with its target.
std::map<std::string, std::string> FolderBytes(const std::string& folder);
std::vector<std::string> ChangedEntries(const std::map<std::string, std::string>& was,
                                        const std::map<std::string, std::string>& now);

}  // namespace m44::ps::testing
