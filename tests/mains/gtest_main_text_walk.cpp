// The scenario tests' main. With LADDER_TEXT_WALK=zh or =en in the
// environment it runs every test in that language and judges only the texts
// drawn: each string that becomes glyphs must be one of the editor's own
// texts (tests/support/drawn_texts.h). The tests' own checks, several of
// which look at Chinese pixels, are not the verdict then: a walk fails on a
// text outside the catalogue, or on a crash, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "console/text_watch.h"
#include "platform/scripted.h"
#include "shell/language.h"
#include "tests/support/drawn_texts.h"

namespace {

std::string current_test;  // "Suite.Name" of the test running
long long texts_drawn = 0;
std::set<std::string> tests_walked;
// Each text refused, with the tests (screen states) that drew it.
std::map<std::string, std::set<std::string>> refused;

void judge(const char* text, console::TextFont font) {
    if (scenario::drawing_reference()) return;
    ++texts_drawn;
    tests_walked.insert(current_test);
    const std::string why = scenario::outside_catalogue(text, font, shell::language());
    if (!why.empty()) refused[why].insert(current_test);
}

class TextWalk : public testing::EmptyTestEventListener {
  public:
    explicit TextWalk(shell::Language language) : language_(language) {}

  private:
    void OnTestStart(const testing::TestInfo& test) override {
        current_test = std::string(test.test_suite_name()) + "." + test.name();
        shell::set_language(language_);
        console::watch_drawn_text(judge);
    }
    void OnTestEnd(const testing::TestInfo&) override { console::watch_drawn_text(nullptr); }

    shell::Language language_;
};

int report_walk(const char* walk) {
    for (const auto& [why, tests] : refused) {
        std::fprintf(stderr, "text walk (%s): %s, drawn by", walk, why.c_str());
        for (const std::string& test : tests) std::fprintf(stderr, " %s", test.c_str());
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr,
                 "text walk (%s): %lld texts drawn by %zu tests, %zu outside the catalogue\n", walk,
                 texts_drawn, tests_walked.size(), refused.size());
    return refused.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    platform::install_front_end(platform::scripted::kFrontEnd);
    testing::InitGoogleTest(&argc, argv);
    const char* walk = std::getenv("LADDER_TEXT_WALK");
    if (walk == nullptr || *walk == '\0') return RUN_ALL_TESTS();
    const std::optional<shell::Language> language = shell::language_named(walk);
    if (!language) {
        std::fprintf(stderr, "LADDER_TEXT_WALK=%s: not en or zh\n", walk);
        return 2;
    }
    // The tests' own verdicts are not the walk's: only the walk reports.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new TextWalk(*language));
    // Checks of Chinese pixels fail in English: the walk's report is the verdict.
    [[maybe_unused]] const int own_verdict = RUN_ALL_TESTS();
    return report_walk(walk);
}
