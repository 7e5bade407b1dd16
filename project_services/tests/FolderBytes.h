// Every entry under a folder with its kind and its very bytes, and the names two such
// listings disagree on: a failure names the entries that changed, not their bytes. And the
// texts of the boxes shown since a point, to judge a refusal's words.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/testing/ScriptedMessageBox.h"

namespace m44::ps::testing {

// Links are not followed: a link is listed with its target.
std::map<std::string, std::string> FolderBytes(const std::string& folder);
// The project's own files of `folder` only: the entries an open makes itself (its lock, its
// work folder, both named "~...") left out.
std::map<std::string, std::string> ProjectFileBytes(const std::string& folder);
std::vector<std::string> ChangedEntries(const std::map<std::string, std::string>& was,
                                        const std::map<std::string, std::string>& now);

// The prompts of the boxes shown from the `from`-th on, one a line.
std::string BoxesSince(const m44::testing::ScriptedMessageBox& boxes, size_t from);

}  // namespace m44::ps::testing
