// What a project book lists, read off a project as its file holds it: the one walk of the
// tree that the host's "导出项目计算书…" and the command line's project book both follow, so
// the two cannot list different nodes or titles.
#pragma once

#include <string>
#include <vector>

#include "ProjectData.h"

namespace wcthrm::host {

struct BookEntry {
  enum class Role { Section, Node };
  Role role = Role::Node;
  const ProjectNode* node = nullptr;  // points into the project walked
  std::vector<int> path;              // child positions from the roots down to node
};

// In tree order: each project as a section, and under it every node that is not a folder
// (items, and nodes of a type the host does not know), at any depth; a folder is looked
// through. The recycle bin and all it holds are left out. A node at the top that is neither a
// project nor the bin is listed as a node, its children looked through.
std::vector<BookEntry> ProjectBookEntries(const Project& project);

// The book's title: the projects' captions joined by "、", or "计算书" when there is none.
std::string ProjectBookTitle(const Project& project);

// The node's caption (its last "caption" text value, UTF-8), or "" when it has none.
std::string CaptionOf(const ProjectNode& node);

}  // namespace wcthrm::host
