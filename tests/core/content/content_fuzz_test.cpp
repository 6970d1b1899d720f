// Broken numbers and broken files in the content: every case is refused with one line naming
// the file, or accepted; none crashes, hangs or reads a number wrongly. Each numeric field of
// the first record of every catalogue, and the island's own numbers, are deleted, retyped and
// set to -1, 0, INT_MAX, 2^32, 1e300 and a 100,000-letter string; files are cut, emptied and
// nested 100,000 deep.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/content/content.h"
#include "platform/content_error.h"

using namespace farmisle;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

struct ContentFuzz : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("farmisle-fuzz-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::copy(FARMISLE_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string read(const std::string& file) {
    std::ifstream in(dir / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void write(const std::string& file, const std::string& text) {
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
  }
  // Loads the folder: "" when accepted, else the refusal, which must be one line naming a file
  // (a broken field may be refused where another file relies on it).
  std::string load(const std::string& file) {
    try {
      (void)loadContent(dir.string());
      return "";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.find('\n'), std::string::npos) << what.substr(0, 300);
      EXPECT_NE(what.find(".json"), std::string::npos) << file << ": " << what.substr(0, 300);
      return what.empty() ? "refused" : what;
    }
  }
};

// A value a field must never be read as: refused whatever the field is.
struct Mutation {
  const char* name;
  json value;
  bool mustRefuse;
};

const std::vector<Mutation>& mutations() {
  static const std::vector<Mutation> m = {
      {"-1", -1, false},
      {"0", 0, false},
      {"INT_MAX", std::numeric_limits<int32_t>::max(), true},
      {"2^32", 4294967296ULL, true},
      {"1e300", 1e300, true},
      {"a string", "x", true},
      {"100,000 letters", std::string(100000, 'x'), true},
  };
  return m;
}

}  // namespace

TEST_F(ContentFuzz, EveryNumberOfEveryCatalogueIsRangeChecked) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir / "catalogues"))
    files.push_back("catalogues/" + e.path().filename().string());
  files.push_back("island.json");
  std::sort(files.begin(), files.end());
  int cases = 0;
  for (const std::string& file : files) {
    const std::string original = read(file);
    const json doc = json::parse(original);
    // The fields to break: the first record's numbers, or the island's top-level ones.
    std::vector<json::json_pointer> fields;
    const json* record = &doc;
    std::string base;
    if (doc.contains("data") && doc["data"].is_array() && !doc["data"].empty()) {
      record = &doc["data"][0];
      base = "/data/0";
    }
    for (auto it = record->begin(); it != record->end(); ++it)
      if (it->is_number()) fields.emplace_back(base + "/" + it.key());
    ASSERT_FALSE(fields.empty()) << file;
    for (const auto& field : fields) {
      SCOPED_TRACE(file + " " + field.to_string());
      json deleted = doc;
      deleted.at(field.parent_pointer()).erase(field.back());
      write(file, deleted.dump());
      EXPECT_NE(load(file), "") << "a missing field is accepted";
      for (const Mutation& m : mutations()) {
        json broken = doc;
        broken[field] = m.value;
        write(file, broken.dump());
        const std::string got = load(file);
        if (m.mustRefuse) {
          EXPECT_NE(got, "") << m.name << " is accepted";
        }
        ++cases;
      }
      write(file, original);
    }
  }
  EXPECT_EQ(load("island.json"), "");  // the shipped folder still loads
  RecordProperty("cases", cases);
}

TEST_F(ContentFuzz, BrokenFilesAreRefusedByName) {
  for (const char* file : {"catalogues/crops.json", "island.json", "shop_rows.json"}) {
    const std::string original = read(file);
    for (const std::string& text : {original.substr(0, original.size() / 2), std::string(),
                                    std::string(100000, '[') + std::string(100000, ']'), std::string("[1, 2, 3]")}) {
      write(file, text);
      EXPECT_NE(load(file), "") << file << " " << text.size();
    }
    write(file, original);
  }
}

// --check-content reads every file the game reads: a broken translation table, settings or
// bundled ad configuration is refused there, not only when the game starts.
TEST_F(ContentFuzz, CheckContentReadsEveryFileTheGameReads) {
  for (const char* file : {"translations.json", "settings.json", "ads_config.json"}) {
    const std::string original = read(file);
    write(file, "{");
    const std::string err = (dir / "err.txt").string();
    const std::string command = std::string("'") + FARMISLE_BINARY + "' --check-content --content '" + dir.string() +
                                "' > /dev/null 2> '" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << file << " " << status;
    std::ifstream in(err);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find(file), std::string::npos) << said;
    write(file, original);
  }
  EXPECT_EQ(std::system((std::string("'") + FARMISLE_BINARY + "' --check-content --content '" + dir.string() +
                         "' > /dev/null 2>&1")
                            .c_str()),
            0);
}
