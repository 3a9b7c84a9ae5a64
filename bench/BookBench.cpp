// The project book of a large project, as `wcthrm-calc book` makes it: 1,000 items (250 of each
// kind, holding the values of samples/<kind>.ini loaded as the kinds' defaults) in eight
// folders of one project. Reading the project file, booking every tab of every item, and
// rendering the book as HTML, ODT and PDF are measured apart. Each benchmark reports the
// process's peak resident memory so far (ru_maxrss): run one benchmark per process
// (--benchmark_filter) to read its own peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "calc/BookRender.h"
#include "cli/CalcBook.h"
#include "cli/CalcQt.h"
#include "host/ProjectFile.h"
#include "model/ItemKinds.h"
#include "model/KxItem.h"
#include "support/Gbk.h"
#include "support/IniFile.h"

namespace {

namespace fs = std::filesystem;
using wcthrm::host::NamedValue;
using wcthrm::host::ProjectNode;
using wcthrm::host::Value;

constexpr int kItems = 1000;
constexpr int kFolders = 8;

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux: KiB
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Value ValueOf(const wcthrm::Variant& v) {
  Value out;
  switch (v.kind()) {
    case wcthrm::Variant::Kind::Int:
      out.type = Value::Type::Int;
      out.asInt = v.ToInt();
      break;
    case wcthrm::Variant::Kind::Double:
      out.type = Value::Type::Double;
      out.asDouble = v.ToDouble();
      break;
    case wcthrm::Variant::Kind::Bool:
      out.type = Value::Type::Bool;
      out.asBool = v.ToBool();
      break;
    case wcthrm::Variant::Kind::Text:
      out.type = Value::Type::Text;
      out.asText = wcthrm::FromGbk(v.TextView());
      break;
    case wcthrm::Variant::Kind::Empty:
      break;
  }
  return out;
}

// A node as wcthrm-host saves it: the library's list of the node (identity entries first).
ProjectNode NodeOf(wcthrm::TKxObj& obj, int32_t typeId) {
  obj.TypeId = typeId;
  obj.WriteToList();
  ProjectNode node;
  node.typeId = typeId;
  for (int i = 0; i < obj.ValueList.Count(); ++i)
    node.values.push_back(
        {wcthrm::FromGbk(obj.ValueList.NameAt(i)), ValueOf(obj.ValueList.EntryAt(i).value)});
  return node;
}

// The project: one project node, kFolders folders, kItems items with the sample values.
wcthrm::host::Project LargeProject() {
  int32_t index = 1;
  wcthrm::TKxObj root;
  root.Caption = wcthrm::ToGbk("基准项目");
  root.Index = ++index;
  ProjectNode project = NodeOf(root, wcthrm::host::kProjectTypeId);
  for (int f = 0; f < kFolders; ++f) {
    wcthrm::TKxObj folderObj;
    folderObj.Caption = wcthrm::ToGbk("文件夹" + std::to_string(f + 1));
    folderObj.Index = ++index;
    folderObj.P_index = root.Index;
    project.children.push_back(NodeOf(folderObj, wcthrm::host::kFolderTypeId));
  }
  for (int i = 0; i < kItems; ++i) {
    const wcthrm::ItemKindInfo& info = wcthrm::ItemKinds()[static_cast<size_t>(i % 4)];
    const wcthrm::IniFile ini(info.name, wcthrm::ToGbk(ReadAll(fs::path(WCTHRM_SAMPLES) /
                                                               (std::string(info.name) + ".ini"))));
    std::unique_ptr<wcthrm::TKxItem> item = info.make();
    item->LoadDefaults(ini, wcthrm::TKxItem::ReadRule::Strict);
    ProjectNode& folder = project.children[static_cast<size_t>(i * kFolders / kItems)];
    item->Caption = wcthrm::ToGbk(std::string(info.caption) + " " + std::to_string(i + 1));
    item->Index = ++index;
    item->P_index = folder.values.at(1).value.asInt;
    folder.children.push_back(
        NodeOf(*item, wcthrm::host::kConcreteHeatTypeId + static_cast<int>(info.kind)));
  }
  wcthrm::host::Project out;
  out.roots.push_back(std::move(project));
  return out;
}

// The project saved once as a file, removed at exit.
class ProjectFile {
 public:
  ProjectFile() {
    folder_ = fs::temp_directory_path() / ("wcthrm_book_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    path_ = (folder_ / "large.wcthrm").string();
    wcthrm::host::SaveProjectFile(QString::fromStdString(path_), LargeProject());
  }
  ~ProjectFile() { fs::remove_all(folder_); }
  const std::string& Path() const { return path_; }

 private:
  fs::path folder_;
  std::string path_;
};

const ProjectFile& File() {
  static const ProjectFile file;
  return file;
}

const wcthrm::host::Project& Read() {
  static const wcthrm::host::Project project = wcthrm::cli::ReadProject(File().Path());
  return project;
}

const wcthrm::calc::BookDocument& Document() {
  static const wcthrm::calc::BookDocument doc = wcthrm::cli::ProjectBookDocument(Read(), {});
  return doc;
}

void Report(benchmark::State& state, size_t bytes) {
  if (bytes > 0) state.counters["output_MiB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["blocks"] = static_cast<double>(Document().blocks.size());
  state.counters["peak_rss_MiB"] = PeakMiB();
}

// Reading the project file (Qt's JSON parser) and walking it as its book lists it.
void BM_ReadProject(benchmark::State& state) {
  const std::string& path = File().Path();
  size_t entries = 0;
  for (auto _ : state)
    entries = wcthrm::host::ProjectBookEntries(wcthrm::cli::ReadProject(path)).size();
  state.counters["entries"] = static_cast<double>(entries);
  Report(state, fs::file_size(path));
}

// Every tab of every item made, checked and booked into the document.
void BM_BookDocument(benchmark::State& state) {
  const wcthrm::host::Project& project = Read();
  size_t blocks = 0;
  for (auto _ : state) blocks = wcthrm::cli::ProjectBookDocument(project, {}).blocks.size();
  Report(state, 0);
  state.counters["blocks"] = static_cast<double>(blocks);
}

// The document as a standalone HTML page.
void BM_BookHtml(benchmark::State& state) {
  const wcthrm::calc::BookDocument& doc = Document();
  size_t bytes = 0;
  for (auto _ : state) bytes = wcthrm::calc::RenderHtml(doc).size();
  Report(state, bytes);
}

// The document drawn by Qt's text engine as ODT or PDF (offscreen platform).
void BM_BookFile(benchmark::State& state, wcthrm::calc::BookFormat format) {
  const wcthrm::calc::BookDocument& doc = Document();
  static wcthrm::cli::BookFileRenderer renderer;
  // The first book starts the QGuiApplication; that is not the book's time.
  wcthrm::calc::BookDocument small;
  renderer.Render(small, format);
  size_t bytes = 0;
  for (auto _ : state) bytes = renderer.Render(doc, format).size();
  Report(state, bytes);
}

// The whole command: read, book, HTML, as `wcthrm-calc book FILE --format html` does.
void BM_ProjectToHtml(benchmark::State& state) {
  const std::string& path = File().Path();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = wcthrm::calc::RenderHtml(
                wcthrm::cli::ProjectBookDocument(wcthrm::cli::ReadProject(path), {}))
                .size();
  }
  Report(state, bytes);
}

BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BookFile, odt, wcthrm::calc::BookFormat::Odt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BookFile, pdf, wcthrm::calc::BookFormat::Pdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
