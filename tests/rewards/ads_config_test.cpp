// Reading the advertising configuration: the remote document member by member (anything of
// the wrong shape keeps its default), a fuzz run over mutated documents, and the strict
// checks of the shipped settings and bundled configuration.
#include "rewards/ads_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/content_error.h"
#include "rewards/ads_settings.h"

using namespace farmisle;

namespace {

// Holds each member readAdsConfig is checked for, and also seeds the mutation test. The lists
// differ in length and entries, so a reader that mixed up two members would be noticed. Key
// spellings such as intrestial_ad, is_bannar and couter_intrestial are the names the reader looks
// up, so correcting them here would make those members count as absent.
const char* kFull = R"({
  "status": "ok", "message": "fine",
  "data": {
    "banner_ad": ["b1"], "intrestial_ad": ["i1", "i2"], "rewarded_ad": ["r1"], "native_ad": [],
    "open_ad": ["o1", "o2", "o3"], "privacy_policy": "https://example.org/p",
    "is_intrestial": true, "is_rewarded": true, "is_bannar": false, "is_open": true,
    "couter_intrestial": 3
  }
})";

}  // namespace

TEST(AdsConfigReader, ReadsEveryMemberByName) {
  auto c = readAdsConfig(kFull);
  // Fatal on purpose: the checks below dereference c, which is undefined behaviour on an empty
  // optional.
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->status, "ok");
  EXPECT_EQ(c->message, "fine");
  EXPECT_EQ(c->data.banner_ad, std::vector<std::string>{"b1"});
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping,
  // so the comma between the two strings would otherwise split the macro argument. The one-element
  // lists have no such comma.
  EXPECT_EQ(c->data.intrestial_ad, (std::vector<std::string>{"i1", "i2"}));
  EXPECT_EQ(c->data.rewarded_ad, std::vector<std::string>{"r1"});
  EXPECT_TRUE(c->data.native_ad.empty());
  EXPECT_EQ(c->data.open_ad, (std::vector<std::string>{"o1", "o2", "o3"}));
  EXPECT_EQ(c->data.privacy_policy, "https://example.org/p");
  EXPECT_TRUE(c->data.is_intrestial);
  EXPECT_TRUE(c->data.is_rewarded);
  EXPECT_FALSE(c->data.is_bannar);
  EXPECT_TRUE(c->data.is_open);
  EXPECT_EQ(c->data.couter_intrestial, 3);
}

TEST(AdsConfigReader, TextsThatAreNotAJsonObjectGiveNothing) {
  // Some of these are valid JSON with the wrong root (array, string, number, null, true), others
  // are cut short. "{} {}" has text after a complete object, and the last one opens with bytes
  // that are not valid UTF-8.
  for (const char* text : {"", "   ", "not json", "[]", "[{\"data\":{}}]", "\"data\"", "5", "null", "true", "{",
                           "{\"data\": {\"is_open\": true}", "{} {}", "\xff\xfe{}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(readAdsConfig(text).has_value());
  }
}

struct MemberCase {
  const char* data;  // the members of "data"
  const char* what;
};

// Each document holds one member of the wrong shape beside good ones: the bad member keeps
// its default, the others are read.
TEST(AdsConfigReader, AWrongTypedMemberCountsAsAbsent) {
  // Each fragment spoils one of is_rewarded, rewarded_ad or couter_intrestial. A list is taken
  // whole or not at all: ["r1", 5] must come back empty, not as ["r1"]. Likewise 2.5 must give 0
  // and not be truncated to 2.
  const MemberCase cases[] = {
      {R"("is_rewarded": "yes")", "flag as text"},
      {R"("is_rewarded": 1)", "flag as number"},
      {R"("rewarded_ad": "r1")", "list as text"},
      {R"("rewarded_ad": ["r1", 5])", "list holding a number"},
      {R"("rewarded_ad": {"0": "r1"})", "list as object"},
      {R"("couter_intrestial": "3")", "count as text"},
      {R"("couter_intrestial": 2.5)", "count with a fraction"},
      {R"("couter_intrestial": -3)", "negative count"},
      {R"("couter_intrestial": 99999999999)", "count past int"},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The fragment goes last in "data", and "}}" closes both objects. The first case becomes
    // {"status": 7, "data": {"is_open": true, "open_ad": ["o1"], "is_rewarded": "yes"}}. The
    // numeric status is a second wrong type, this time at the root, which is why status is
    // expected empty below.
    std::string doc = std::string(R"({"status": 7, "data": {"is_open": true, "open_ad": ["o1"], )") + c.data + "}}";
    auto got = readAdsConfig(doc);
    ASSERT_TRUE(got.has_value());
    // These three expectations hold for every case: the spoiled member falls back to its default,
    // and the other two are absent from the document, which gives the same default.
    EXPECT_FALSE(got->data.is_rewarded);
    EXPECT_TRUE(got->data.rewarded_ad.empty());
    EXPECT_EQ(got->data.couter_intrestial, 0);
    EXPECT_TRUE(got->data.is_open);
    EXPECT_EQ(got->data.open_ad, std::vector<std::string>{"o1"});
    EXPECT_EQ(got->status, "");
  }
  // When "data" itself has the wrong shape, only that part falls back to defaults; status beside
  // it is still read.
  auto noData = readAdsConfig(R"({"status": "ok", "data": [1, 2]})");
  ASSERT_TRUE(noData.has_value());
  EXPECT_EQ(noData->status, "ok");
  EXPECT_FALSE(noData->data.is_intrestial);
  EXPECT_TRUE(noData->data.intrestial_ad.empty());
}

// Thousands of damaged documents: byte flips, cuts, insertions, repeated pieces and deep
// nesting. Whatever comes back must be a well-formed configuration.
// Outside text is bounded: a unit id of more than 200 letters, or a document nested deeper
// than the configuration ever is, is ignored whole.
TEST(AdsConfigReader, OverlongTextOrDeepNestingIgnoresTheDocument) {
  auto doc = [](const std::string& unit) {
    return R"({"status":"ok","data":{"is_rewarded":true,"rewarded_ad":[")" + unit + R"("]}})";
  };
  // 200 and 201 letters sit on either side of the limit, so an off-by-one in the length check
  // fails here.
  auto fits = readAdsConfig(doc(std::string(200, 'u')));
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->data.rewarded_ad.at(0).size(), 200u);
  EXPECT_FALSE(readAdsConfig(doc(std::string(201, 'u'))));
  EXPECT_FALSE(readAdsConfig(doc(std::string(300000, 'u'))));
  // The brackets balance, so this is well-formed JSON and only its depth can get it refused. The
  // last check is the counterpart: three nested arrays under an unknown member are still accepted.
  const std::string deep =
      R"({"status":"ok","data":{"x":)" + std::string(400000, '[') + std::string(400000, ']') + "}}";
  EXPECT_FALSE(readAdsConfig(deep));
  EXPECT_TRUE(readAdsConfig(R"({"data":{"x":[[["a"]]],"is_open":true}})"));
}

TEST(AdsConfigReader, MutatedDocumentsNeverFault) {
  // The fixed seed makes the generator produce the same sequence on each run, so a failing
  // document can be reproduced.
  std::mt19937 rng(20260310);
  const std::string base = kFull;
  const std::string pieces[] = {"{",        "}",    "[",  "]",     "\"",      ",",         ":",
                                "null",     "true", "-1", "1e999", "\\u0000", "\"data\":", "\"couter_intrestial\":",
                                "\xc3\x28", "\x00"};
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string doc = base;
    int edits = 1 + static_cast<int>(rng() % 6);
    // Edits pile up on one copy of the base. An erase or a cut at position 0 can empty it, and the
    // loop must stop then because rng() % doc.size() would divide by zero.
    for (int e = 0; e < edits && !doc.empty(); ++e) {
      size_t at = rng() % doc.size();
      switch (rng() % 5) {
        case 0:
          doc[at] = static_cast<char>(rng() % 256);
          break;
        case 1:
          // Removes 1 to 16 characters; erase stops at the end of the text, so a position near the
          // end needs no check.
          doc.erase(at, 1 + rng() % 16);
          break;
        case 2:
          doc.insert(at, pieces[rng() % std::size(pieces)]);
          break;
        case 3:
          doc.resize(at);
          break;
        case 4:
          // Repeats up to 39 characters in place, which can produce duplicate keys or doubled
          // values.
          doc.insert(at, doc.substr(at, rng() % 40));
          break;
      }
    }
    auto c = readAdsConfig(doc);
    // Refusal is a valid outcome for a damaged document; a crash or an escaping exception is what
    // fails the test.
    if (!c) continue;
    ++read;
    // Inserting the piece "-1" right before the 3 gives -13, for instance, which must be dropped
    // in favour of the default 0.
    EXPECT_GE(c->data.couter_intrestial, 0);
  }
  EXPECT_GT(read, 0);  // some damage leaves a readable object
  // These are malformed as well as deep, so refusal alone is expected anyway; the point is that
  // the reader returns without exhausting the stack.
  for (const std::string& deep : {std::string(200000, '['), "{\"data\":" + std::string(200000, '[') + "1",
                                  std::string(100000, '{') + std::string(100000, '}')})
    EXPECT_FALSE(readAdsConfig(deep).has_value());
}

// ---- the shipped files ---------------------------------------------------------------------

TEST(AdsSettingsFiles, TheShippedFilesLoadWithEveryFormatOnAndAFailingUnitFirst) {
  AdsSettings s = loadAdsSettings(FARMISLE_CONTENT_DIR);
  EXPECT_EQ(s.JsonUrl, "");
  EXPECT_TRUE(s.probeUrl.starts_with("https://"));
  EXPECT_FALSE(s.testDeviceId.empty());
  const AdsConfig::Data& d = s.bundled.data;
  EXPECT_TRUE(d.is_intrestial && d.is_rewarded && d.is_open);
  // Must stop the test when the list is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(d.intrestial_ad.empty());
  EXPECT_TRUE(d.intrestial_ad.front().starts_with("fail"));
  EXPECT_GE(d.intrestial_ad.size(), 2u);
  for (const auto* list : {&d.rewarded_ad, &d.open_ad}) {
    ASSERT_FALSE(list->empty());
    EXPECT_FALSE(list->front().starts_with("fail"));
  }
}

namespace {

// A content folder with the shipped settings and configuration, one of them replaced.
struct BrokenCopy {
  std::filesystem::path dir;
  BrokenCopy(const std::string& file, const std::string& text) {
    // The process id keeps parallel test runs apart and the counter separates copies within one
    // run. copy_file throws if its target already exists, so folders must not be reused.
    static int made = 0;
    dir = std::filesystem::temp_directory_path() /
          ("farmisle_ads_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::create_directories(dir);
    for (const char* f : {"settings.json", "ads_config.json"})
      std::filesystem::copy_file(std::filesystem::path(FARMISLE_CONTENT_DIR) / f, dir / f);
    // The temporary stream is closed at the end of this statement, so the replacement text is on
    // file before the loader opens it.
    std::ofstream(dir / file, std::ios::trunc) << text;
  }
  ~BrokenCopy() { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST(AdsSettingsFiles, ABrokenFileStopsWithTheFileAndTheField) {
  // Members without their enclosing braces, all valid, so that whatever config() appends is the
  // only thing wrong. An appended member must bring its own leading comma.
  const char* goodData =
      R"("intrestial_ad": ["a"], "rewarded_ad": ["b"], "open_ad": ["c"], "is_intrestial": true, "is_rewarded": true,
         "is_open": true, "couter_intrestial": 1)";
  auto config = [&](const std::string& extra) { return "{\"data\": {" + std::string(goodData) + extra + "}}"; };
  // Left open after a comma: each case adds testDeviceId and the closing "}}".
  const std::string settingsWith = R"({"ads": {"JsonUrl": "", "probeUrl": "https://a.example", )";
  // Each entry is the file to replace, its new text and the expected message. The document holding
  // only rewarded_ad lacks several members yet expects intrestial_ad to be named, so reordering
  // the loader's checks can break that case. A flag given as text is an error here, whereas
  // readAdsConfig quietly keeps the default.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"settings.json", "{", "settings.json: not valid JSON"},
      {"settings.json", "[]", "settings.json: must be an object"},
      {"settings.json", "{}", "settings.json: field ads: missing"},
      {"settings.json", settingsWith + R"("testDeviceId": 5}})",
       "settings.json: ads: field testDeviceId: must be a string"},
      {"settings.json", settingsWith + R"("testDeviceId": ""}})",
       "settings.json: ads: field testDeviceId: must not be empty"},
      {"settings.json", settingsWith + R"("testDeviceId": "t", "jsonUrl": ""}})",
       "settings.json: ads: field jsonUrl: unknown"},
      {"settings.json", R"({"ads": {"JsonUrl": "ftp://x", "probeUrl": "https://a", "testDeviceId": "t"}})",
       "settings.json: ads: field JsonUrl: must be empty or start with http"},
      {"settings.json", R"({"ads": {"JsonUrl": "", "probeUrl": "file:///x", "testDeviceId": "t"}})",
       "settings.json: ads: field probeUrl: must start with http"},
      {"settings.json", R"({"ads": {"JsonUrl": "", "testDeviceId": "t"}})",
       "settings.json: ads: field probeUrl: missing"},
      {"ads_config.json", "{\"data\": 3}", "ads_config.json: field data: must be an object"},
      {"ads_config.json", config(R"(, "is_bannar": "yes")"),
       "ads_config.json: data: field is_bannar: must be true or false"},
      {"ads_config.json", config(R"(, "is_opn": true)"), "ads_config.json: data: field is_opn: unknown field"},
      {"ads_config.json", R"({"data": {"rewarded_ad": ["b"]}})", "ads_config.json: data: field intrestial_ad: missing"},
      {"ads_config.json",
       R"({"data": {"intrestial_ad": [], "rewarded_ad": ["b"], "open_ad": ["c"], "is_intrestial": true,
          "is_rewarded": true, "is_open": true, "couter_intrestial": 1}})",
       "ads_config.json: data: field intrestial_ad: must list at least one unit"},
      {"ads_config.json",
       R"({"data": {"intrestial_ad": ["a"], "rewarded_ad": ["b"], "open_ad": ["c"], "is_intrestial": true,
          "is_rewarded": true, "is_open": true, "couter_intrestial": -1}})",
       "ads_config.json: data: field couter_intrestial: must be at least 0"},
      {"ads_config.json",
       R"({"data": {"intrestial_ad": ["a"], "rewarded_ad": ["b", 2], "open_ad": ["c"], "is_intrestial": true,
          "is_rewarded": true, "is_open": true, "couter_intrestial": 1}})",
       "ads_config.json: data: field rewarded_ad: every entry must be a non-empty string"},
  };
  for (const auto& [file, text, message] : cases) {
    SCOPED_TRACE(file + ": " + text);
    // Lives for one iteration, so its folder is removed before the next case, also when loading
    // throws.
    BrokenCopy copy(file, text);
    try {
      loadAdsSettings(copy.dir.string());
      // Non-fatal, so the remaining cases still run after one file is wrongly accepted.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // Matches a part of the text, leaving the loader free to put something such as a folder path
      // around it.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}
