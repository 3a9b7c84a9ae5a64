/*
 * Builds the contents and title of a project book from an in-memory project tree.
 * ProjectBookEntries goes through the roots in order and skips the recycle bin. A project root
 * becomes a Section entry, and Walk lists its descendants depth first, each non-folder node with
 * its path of child positions. The entries point into the project, so the project must outlive
 * them and stay unchanged. ProjectBookTitle joins the root captions that CaptionOf reads.
 */
#include "ProjectBook.h"

namespace wcthrm::host {

namespace {

// Only spaces and tabs are trimmed and only A-Z folded: " CAPTION\t" matches, "captions" fails on
// length.
bool IsCaptionName(const std::string& name) {
  // Names compare as the library's list compares them: blanks around ignored, a-z folded.
  size_t b = name.find_first_not_of(" \t");
  size_t e = name.find_last_not_of(" \t");
  // An empty or all-blank name has no non-blank byte, so find_first_not_of gives npos.
  if (b == std::string::npos) return false;
  const std::string_view trimmed(name.data() + b, e - b + 1);
  constexpr std::string_view kCaption = "caption";
  if (trimmed.size() != kCaption.size()) return false;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    char c = trimmed[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kCaption[i]) return false;
  }
  return true;
}

// The shared path is pushed and popped around each child, so every entry stores a copy at its own
// depth. A folder gets no entry, but its children are still walked.
void Walk(const ProjectNode& node, std::vector<int>& path, std::vector<BookEntry>& out) {
  if (node.typeId != kFolderTypeId) out.push_back({BookEntry::Role::Node, &node, path});
  for (size_t i = 0; i < node.children.size(); ++i) {
    path.push_back(static_cast<int>(i));
    Walk(node.children[i], path, out);
    path.pop_back();
  }
}

}  // namespace

std::vector<BookEntry> ProjectBookEntries(const Project& project) {
  std::vector<BookEntry> out;
  std::vector<int> path;
  for (size_t r = 0; r < project.roots.size(); ++r) {
    const ProjectNode& root = project.roots[r];
    if (root.typeId == kRecycleBinTypeId) continue;
    // Restarts the path at the root's position. For example, root 0's child 2's child 1 gets the
    // path {0,2,1}.
    path.assign(1, static_cast<int>(r));
    if (root.typeId == kProjectTypeId) {
      out.push_back({BookEntry::Role::Section, &root, path});
      for (size_t i = 0; i < root.children.size(); ++i) {
        path.push_back(static_cast<int>(i));
        Walk(root.children[i], path, out);
        path.pop_back();
      }
    } else {
      Walk(root, path, out);
    }
  }
  return out;
}

std::string CaptionOf(const ProjectNode& node) {
  std::string caption;
  for (const NamedValue& nv : node.values)
    if (nv.value.type == Value::Type::Text && IsCaptionName(nv.name)) caption = nv.value.asText;
  return caption;
}

std::string ProjectBookTitle(const Project& project) {
  std::string title;
  for (const ProjectNode& root : project.roots) {
    if (root.typeId != kProjectTypeId) continue;
    // No separator is added while the title is still empty, so captions "" then "B" give "B".
    if (!title.empty()) title += "、";
    title += CaptionOf(root);
  }
  return title.empty() ? "计算书" : title;
}

}  // namespace wcthrm::host
