/*
 * Reads an INI file into sections of lines, and each line keeps its exact text and line ending, so
 * Text() writes every untouched byte back as it was read. Section 0 holds whatever comes before
 * the first header, and each later section starts with its header line. Section and key names are
 * found through hash indexes of line positions, compared by Fold: ASCII letters ignore case, and
 * GBK characters match byte for byte. Cached shares one parsed copy per path until the file's size
 * or time changes or Save drops it. Set edits in memory, and Save rewrites the whole file
 * atomically.
 */
#include "support/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "support/AtomicFile.h"
#include "support/Errors.h"
#include "support/Gbk.h"
#include "support/NumberText.h"

namespace wcthrm {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) { return TrimBlanks(s); }

// The key of a "key=value" line, trimmed; empty for headers, comments and other lines.
std::string_view KeyOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == '[' || t.front() == ';') return {};
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return Trim(t.substr(0, eq));
}

// Called only on lines where KeyOf found a key, so the '=' is there. The value is everything after
// the first '=', trimmed, so "a = b=c" gives "b=c".
std::string_view ValueOf(std::string_view line) {
  std::string_view t = Trim(line);
  return Trim(t.substr(t.find('=') + 1));
}

// A header is any line whose first non-blank is '['. The name runs to the first ']' or, without
// one, to the line's end, and is trimmed, so "[ Main ]" gives "Main" and "[]" gives an empty name.
std::optional<std::string_view> HeaderOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  size_t close = t.find(']');
  return Trim(t.substr(0, close));
}

// Eight digits at most, so the value fits in 32 bits without overflow. An empty string, a longer
// one or any non-hex character gives nothing.
std::optional<uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}

// What Cached compares to tell whether the file changed. A missing path, a folder or any other
// non-regular file gives exists false with zero size and time, so two looks at a missing path
// compare equal.
struct Stamp {
  bool exists = false;
  uintmax_t size = 0;
  fs::file_time_type time{};
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
  std::error_code ec;
  Stamp s;
  auto status = fs::status(path, ec);
  if (ec || !fs::is_regular_file(status)) return s;
  s.exists = true;
  s.size = fs::file_size(path, ec);
  s.time = fs::last_write_time(path, ec);
  return s;
}

struct CacheEntry {
  Stamp stamp;
  std::shared_ptr<const IniFile> file;
};

// A function-local static, created on first use. It is keyed by the path exactly as given, so two
// spellings of one file get two entries.
std::map<std::string, CacheEntry>& Cache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

}  // namespace


uint32_t IniFile::Fold::Hash(std::string_view s) {
  // The bytes Equal compares, folded as it folds them: a-z, except the second byte of a GBK
  // character, which is taken as it is.
  NameHasher h;
  // The buffer cannot overflow: each step adds at most two bytes, and the check below empties it
  // whole words at a time once it reaches 63.
  char folded[64];
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(s[i]);
    // A byte from 0x81 up with a byte after it is a GBK lead byte. Its trail byte can lie in the
    // ASCII letter range, and folding it would make distinct characters equal. A lone high byte at
    // the end goes through the else branch and stays as it is.
    if (x >= 0x81 && i + 1 < s.size()) {
      folded[n++] = s[i];
      folded[n++] = s[++i];
    } else {
      folded[n++] = static_cast<char>(x >= 'a' && x <= 'z' ? x - 32 : x);
    }
    if (n >= sizeof folded - 1) {  // whole words only, so the split does not show
      // Example: 70 ASCII bytes flush 56 at n = 63 and keep 7, then end with words of 8 and 6
      // bytes. These are the same words a single pass over all 70 would give.
      const size_t words = n / 8 * 8;
      for (size_t w = 0; w < words; w += 8) h.Add(NameHasher::Load(folded + w, 8));
      std::memmove(folded, folded + words, n - words);
      n -= words;
    }
  }
  for (size_t w = 0; w < n; w += 8) h.Add(NameHasher::Load(folded + w, n - w));
  // The length passed is the unfolded size. Equal requires equal sizes, so names it matches also
  // hash with the same length.
  return h.Finish(s.size());
}

bool IniFile::Fold::Equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Identical bytes settle most lookups without the folding loop.
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // GBK pairs compare byte for byte and unfolded, just as Hash takes them.
    if (x >= 0x81 && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string_view IniFile::Section::KeyAt(size_t i) const { return KeyOfLine(lines[i]); }

// Only lines with a key enter the index. It stores positions, and the lambda turns a position back
// into its key when comparing.
void IniFile::Section::Index(size_t at) {
  if (lines[at].hasKey) {
    firstKey.Put(KeyAt(at), static_cast<int32_t>(at), false, [this](int32_t p) { return KeyAt(p); });
  }
}

// The key is trimmed just as stored keys are. The result is a view into the line's text, so it
// holds only until the section or file changes.
std::optional<std::string_view> IniFile::Section::Find(std::string_view key) const {
  int32_t at = firstKey.Find(TrimBlanks(key), [this](int32_t p) { return KeyAt(p); });
  if (at < 0) return std::nullopt;
  return ValueOfLine(lines[static_cast<size_t>(at)]);
}

// Valid only for indexed sections (index 1 on), whose first line is always a header; section 0 may
// have no lines at all.
std::string_view IniFile::SectionNameAt(size_t i) const {
  return *HeaderOf(sections_[i].lines.front().text);
}

IniFile::Line::Line(std::string lineText, std::string lineEnd) : eol(std::move(lineEnd)) {
  SetText(std::move(lineText));
}

// Key and value are kept as offsets into text, not as views, so they stay right when the Line and
// its string move during vector growth or insertion.
void IniFile::Line::SetText(std::string lineText) {
  text = std::move(lineText);
  const std::string_view key = KeyOf(text);
  hasKey = !key.empty();
  if (!hasKey) return;
  const std::string_view value = ValueOf(text);
  keyPos = static_cast<uint32_t>(key.data() - text.data());
  keyLength = static_cast<uint32_t>(key.size());
  valuePos = static_cast<uint32_t>(value.data() - text.data());
  valueLength = static_cast<uint32_t>(value.size());
}

std::string_view IniFile::KeyOfLine(const Line& line) {
  return std::string_view(line.text).substr(line.keyPos, line.keyLength);
}

std::string_view IniFile::ValueOfLine(const Line& line) {
  return std::string_view(line.text).substr(line.valuePos, line.valueLength);
}

namespace {

// The whole file at path. A missing file reads as empty; any other failure (no permission, a
// folder, an I/O error) throws IoError naming the path and the reason.
std::string ReadWholeFile(const std::string& path) {
  std::string data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    // Checked first, before any other call can change errno.
    if (errno == ENOENT) return data;
    throw IoError("cannot read '" + path + "': " + std::strerror(errno));
  }
  char buffer[1 << 15];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  // errno is read before fclose can change it, and EIO is used when the read failed without
  // setting errno.
  const int error = std::ferror(f) ? (errno ? errno : EIO) : 0;
  std::fclose(f);
  if (error) throw IoError("cannot read '" + path + "': " + std::strerror(error));
  return data;
}

}  // namespace

// Unlike ReadForUpdate, this constructor parses any read failure as an empty file, so readers see
// defaults.
IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::string data;
  try {
    data = ReadWholeFile(path_);
  } catch (const IoError&) {
    // as the platform reads a profile it cannot open: empty
  }
  Parse(data);
}

// Read errors propagate here, so a caller that goes on to Save cannot replace a file it failed to
// read with only its new keys.
IniFile IniFile::ReadForUpdate(std::string path) {
  std::string data = ReadWholeFile(path);
  return IniFile(std::move(path), data);
}

IniFile::IniFile(std::string path, std::string_view data) : path_(std::move(path)) { Parse(data); }

// operator[] creates an empty entry on first use, and the null file then forces a load. The file
// is reloaded when its existence, size or write time differs, and callers still holding the old
// pointer keep the old copy.
std::shared_ptr<const IniFile> IniFile::Cached(const std::string& path) {
  Stamp now = StampOf(path);
  auto& entry = Cache()[path];
  if (!entry.file || !(entry.stamp == now)) {
    entry.file = std::make_shared<const IniFile>(path);
    entry.stamp = now;
  }
  return entry.file;
}

// Lines split at each '\n', and one '\r' just before it goes into eol, so CRLF and LF files both
// write back unchanged. A last line without a break keeps an empty eol, and empty data leaves only
// an empty section 0.
void IniFile::Parse(std::string_view data) {
  sections_.clear();
  firstSection_.Clear();
  // Section 0 takes the lines above the first header. It has no header and never enters the
  // section index, so its keys cannot be looked up by name.
  sections_.push_back({});
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    std::string text, eol;
    if (nl == std::string_view::npos) {
      text = std::string(data.substr(pos));
      pos = data.size();
    } else {
      size_t end = nl;
      eol = "\n";
      if (end > pos && data[end - 1] == '\r') {
        --end;
        eol = "\r\n";
      }
      text = std::string(data.substr(pos, end - pos));
      pos = nl + 1;
    }
    Line line(std::move(text), std::move(eol));
    if (HeaderOf(line.text)) {
      Section s;
      s.lines.push_back(std::move(line));
      sections_.push_back(std::move(s));
      // Indexed after push_back, since SectionNameAt reads the section from sections_.
      IndexSection(sections_.size() - 1);
      continue;
    }
    Section& s = sections_.back();
    s.lines.push_back(std::move(line));
    s.Index(s.lines.size() - 1);
  }
}

void IniFile::IndexSection(size_t i) {
  firstSection_.Put(SectionNameAt(i), static_cast<int32_t>(i), false,
                    [this](int32_t p) { return SectionNameAt(static_cast<size_t>(p)); });
}

// The name is trimmed, so " A " finds [A]. The result is nullptr when no section has that name.
const IniFile::Section* IniFile::FindSection(std::string_view section) const {
  int32_t i = firstSection_.Find(Trim(section), [this](int32_t p) {
    return SectionNameAt(static_cast<size_t>(p));
  });
  return i < 0 ? nullptr : &sections_[static_cast<size_t>(i)];
}

std::optional<std::string_view> IniFile::FindView(std::string_view section,
                                                  std::string_view key) const {
  const Section* s = FindSection(section);
  return s ? s->Find(key) : std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  if (auto v = FindView(section, key)) return std::string(*v);
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return std::string(FindView(section, key).value_or(fallback));
}

// Example: "0x1A" gives 26, "$ff" gives 255 and "0xFFFFFFFF" gives -1 through the cast. Nine hex
// digits or a bad digit give -1. A bare "0x" is too short for the hex branch, so it goes to
// ParseInt with everything else, and a ParseInt failure also gives -1.
int32_t IniFile::ReadInteger(std::string_view section, std::string_view key) const {
  std::string_view t = FindView(section, key).value_or("");
  // Only the first 2047 characters count.
  if (t.size() > 2047) t = t.substr(0, 2047);
  std::optional<uint32_t> hex;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    hex = ParseHex(t.substr(2));
    if (!hex) return -1;
  } else if (!t.empty() && t[0] == '$') {
    hex = ParseHex(t.substr(1));
    if (!hex) return -1;
  }
  if (hex) return static_cast<int32_t>(*hex);
  return ParseInt(t).value_or(-1);
}

std::vector<std::string> IniFile::ReadKeys(std::string_view section) const {
  std::vector<std::string> keys;
  ForEachKey(section, [&](std::string_view key, std::string_view) { keys.emplace_back(key); });
  return keys;
}

namespace {
// A line break inside a name or value would inject lines or sections into the file.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}
}  // namespace

namespace {
// Why a section or key name would read back as something else, or nullptr when it would not.
const char* SectionProblem(std::string_view section) {
  if (TrimBlanks(section).empty()) return "a section name may not be empty";
  // ']' is refused because HeaderOf ends the name at the first one.
  if (section.find(']') != std::string_view::npos) return "a section name may not hold ']'";
  if (section.find_first_of("\r\n") != std::string_view::npos)
    return "a section name may not hold a line break";
  return nullptr;
}
const char* KeyProblem(std::string_view key) {
  const std::string_view t = TrimBlanks(key);
  if (t.empty()) return "a key may not be empty";
  // '=' would end the key early when read back, and a leading '[' or ';' would read as a header or
  // comment.
  if (t.find('=') != std::string_view::npos) return "a key may not hold '='";
  if (t.front() == '[' || t.front() == ';') return "a key may not begin with '[' or ';'";
  if (t.find_first_of("\r\n") != std::string_view::npos) return "a key may not hold a line break";
  return nullptr;
}
}  // namespace

void IniFile::Set(std::string_view sectionIn, std::string_view keyIn, std::string_view valueIn) {
  if (const char* problem = SectionProblem(sectionIn)) {
    throw RangeError("cannot write section [" + MessageText(sectionIn) + "] to '" + path_ + "': " + problem);
  }
  if (const char* problem = KeyProblem(keyIn)) {
    throw RangeError("cannot write key '" + MessageText(keyIn) + "' in [" + MessageText(sectionIn) +
                     "] to '" + path_ + "': " + problem);
  }
  // Line breaks in the value become spaces instead of being refused. The value is written as
  // given, and reading trims its ends.
  const std::string valueLine = OneLine(valueIn);
  std::string_view section = sectionIn, key = keyIn, value = valueLine;
  const std::string text = std::string(Trim(key)) + "=" + std::string(value);
  // The const_cast is on this object's own sections_, which this non-const method may change.
  Section* found = const_cast<Section*>(FindSection(section));
  if (!found) {
    // New section at the end; make sure the last line is ended first.
    Section* last = &sections_.back();
    // Without this, in a file ending with no line break, the new header would join the last line.
    if (!last->lines.empty() && last->lines.back().eol.empty()) last->lines.back().eol = "\r\n";
    Section s;
    s.lines.emplace_back("[" + std::string(Trim(section)) + "]", "\r\n");
    s.lines.emplace_back(text, "\r\n");
    // Position 1 is the key line, right after the header.
    s.Index(1);
    sections_.push_back(std::move(s));
    IndexSection(sections_.size() - 1);
    return;
  }
  Section& s = *found;
  // A replaced line keeps its position and eol. The new key spelling can differ from the old only
  // in ASCII case, which Fold hashes and compares as equal, so the index entry stays right.
  const int32_t existing = s.firstKey.Find(Trim(key), [&s](int32_t p) { return s.KeyAt(p); });
  if (existing >= 0) {
    s.lines[static_cast<size_t>(existing)].SetText(text);
    return;
  }
  // Append after the section's last non-blank line, so blank separators stay in front
  // of the next section.
  size_t at = s.lines.size();
  while (at > 1 && Trim(s.lines[at - 1].text).empty()) --at;
  // Example: lines "[A]", "x=1", "", "" give at = 2, so the new key follows x=1 and the blanks
  // stay below it. at never drops below 1, so the header stays first. A line that ended the file
  // without a break gets one here before the insert.
  if (at > 0 && s.lines[at - 1].eol.empty()) s.lines[at - 1].eol = "\r\n";
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), Line(text, "\r\n"));
  // Only blank lines follow the new one, so no indexed position moved.
  s.Index(at);
}

// Each line with its own ending, in order, so an unchanged file comes out byte for byte as it was
// read.
std::string IniFile::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    for (const Line& line : s.lines) {
      out += line.text;
      out += line.eol;
    }
  }
  return out;
}

// The cache entry is dropped only after a successful write, so the next Cached reads the new file
// even if size and time look unchanged. A failed write throws first, leaving file and cache as
// they were.
void IniFile::Save() const {
  WriteFileAtomically(path_, Text());
  Cache().erase(path_);
}

// Every call rewrites the whole file, so several changes cost less as Set calls followed by one
// Save.
void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  Set(section, key, value);
  Save();
}

}  // namespace wcthrm
