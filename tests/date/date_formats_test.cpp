// orv-date's formats written row by row: the JSON laid out byte for byte as
// nlohmann::json's dump(2) lays out the same document built whole, the ends
// of an empty list, and a failed write that stops the rows.
#include "date/cli/date_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orv::date {
namespace {

// The bytes written, kept in a string; with `fail_after`, every write after
// that many fails.
class StringSink final : public ByteSink {
public:
    explicit StringSink(int fail_after = -1) : fail_after_(fail_after) {}
    Status write(std::string_view bytes) override {
        if (fail_after_ >= 0 && writes_ >= fail_after_) return Error{"cannot write: full"};
        ++writes_;
        text += bytes;
        return {};
    }
    std::string text;

private:
    int fail_after_;
    int writes_ = 0;
};

// A sink that keeps the head and the rows it was given.
class Gathered final : public ReportSink {
public:
    Status begin(const ReportHead& h) override {
        head = h;
        return {};
    }
    Status row(const ReportRow& r) override {
        rows.emplace_back(r.fields().begin(), r.fields().end());
        return {};
    }
    Status end() override { return {}; }
    ReportHead head;
    std::vector<std::vector<Field>> rows;
};

nlohmann::ordered_json value_of(const Field& f) {
    if (f.number) return std::stoll(f.text);
    return f.text;
}

// The document as the program wrote it when it built it whole.
std::string dumped(const ReportHead& head, const std::vector<std::vector<Field>>& rows) {
    nlohmann::ordered_json doc;
    doc["program"] = "orv-date";
    for (const Field& f : head.header) doc[std::string(f.key)] = value_of(f);
    doc["title"] = head.title;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const std::vector<Field>& row : rows) {
        nlohmann::ordered_json e;
        for (const Field& f : row) e[std::string(f.key)] = value_of(f);
        entries.push_back(std::move(e));
    }
    doc["entries"] = std::move(entries);
    return doc.dump(2) + "\n";
}

// A report of the given rows, made when it is written.
Report report_of(ReportHead head, std::vector<std::vector<Field>> rows) {
    return Report{std::move(head), [rows = std::move(rows)](ReportSink& sink) -> Status {
                      ReportRow row;
                      for (const std::vector<Field>& fields : rows) {
                          row.clear();
                          for (const Field& f : fields) {
                              if (f.number)
                                  row.add_number(f.key, std::stoll(f.text));
                              else
                                  row.add(f.key, f.text);
                          }
                          if (const Status s = sink.row(row); !s) return s;
                      }
                      return {};
                  }};
}

std::string json_of(const Report& report) {
    StringSink out;
    const std::unique_ptr<ReportSink> writer = json_writer(out);
    EXPECT_TRUE(write_report(report, *writer));
    return out.text;
}

TEST(JsonFormat, EscapesAndNumbersAsNlohmannDumpsThem) {
    const ReportHead head{"quote \" backslash \\ slash / tab\t line\n cr\r bell\x07 \x1f del\x7f",
                          {{"calendar", "proleptic Gregorian"}, {"count", "-42", true}},
                          true,
                          ""};
    const std::vector<std::vector<Field>> rows = {
        {{"date", "0001-01-01"}, {"name", "ט״ו בשבט"}, {"days", "8", true}, {"note", ""}},
        {{"date", "9999-12-31"}, {"name", "\b\f\x01"}, {"days", "0", true}, {"note", "x"}}};
    EXPECT_EQ(json_of(report_of(head, rows)), dumped(head, rows));
    EXPECT_EQ(json_of(report_of(head, {})), dumped(head, {}));  // "entries": []
}

// The program's own reports, each written by the JSON writer and dumped by
// nlohmann from the same rows.
TEST(JsonFormat, ReportsOfEveryKindAsNlohmannDumpsThem) {
    const Day today{std::chrono::year{2026} / 12 / 20};
    const auto request = [](Mode mode, int year, bool hebrew) {
        DateRequest r;
        r.mode = mode;
        r.first_year = r.last_year = year;
        r.language = hebrew ? OutputLanguage::hebrew : OutputLanguage::english;
        return r;
    };
    DateRequest mitzva = request(Mode::bar_mitzva, 0, false);
    mitzva.civil = CivilDay{std::chrono::year{2019} / 3 / 7};
    DateRequest yahrzeits = request(Mode::yahrzeit, 2020, true);
    yahrzeits.last_year = 2030;
    yahrzeits.after_sunset = true;
    yahrzeits.civil = CivilDay{std::chrono::year{2019} / 3 / 6};
    DateRequest birthday = request(Mode::birthday, 0, false);
    birthday.civil = CivilDay{std::chrono::year{1999} / 11 / 9};
    for (const DateRequest& r :
         {request(Mode::days, 2024, true), request(Mode::holidays, 9999, false),
          request(Mode::readings, 2026, true), request(Mode::molads, 1, false),
          request(Mode::date_line, 0, false), mitzva, yahrzeits, birthday}) {
        const Result<Report> built = build_report(r, today);
        ASSERT_TRUE(built) << built.error();
        Gathered gathered;
        ASSERT_TRUE(write_report(*built, gathered));
        EXPECT_EQ(json_of(*built), dumped(gathered.head, gathered.rows))
            << "mode " << static_cast<int>(r.mode);
    }
}

TEST(ListFormats, AnEmptyListIsItsTitleOrNothing) {
    const ReportHead head{"Days of nothing", {{"language", "en"}}, true, ""};
    const Report empty = report_of(head, {});
    StringSink text, tsv;
    ASSERT_TRUE(write_report(empty, *text_writer(text, false)));
    ASSERT_TRUE(write_report(empty, *tsv_writer(tsv)));
    EXPECT_EQ(text.text, "Days of nothing\n");
    EXPECT_EQ(tsv.text, "");
}

// Counts the rows it passes on to another sink.
class Counted final : public ReportSink {
public:
    explicit Counted(ReportSink& to) : to_(to) {}
    Status begin(const ReportHead& h) override { return to_.begin(h); }
    Status row(const ReportRow& r) override {
        ++rows;
        return to_.row(r);
    }
    Status end() override {
        ended = true;
        return to_.end();
    }
    int rows = 0;
    bool ended = false;

private:
    ReportSink& to_;
};

// A write that fails ends the report there: no further row is made, and the
// write's error is what the report returns.
TEST(ListFormats, AFailedWriteStopsTheRows) {
    DateRequest r;
    r.mode = Mode::days;
    r.first_year = 1;
    r.last_year = 9999;
    const Result<Report> built = build_report(r, Day{});
    ASSERT_TRUE(built) << built.error();
    StringSink out(3);  // the title and two days
    const std::unique_ptr<ReportSink> writer = text_writer(out, false);
    Counted counted(*writer);
    const Status written = write_report(*built, counted);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "cannot write: full");
    EXPECT_EQ(counted.rows, 3);
    EXPECT_FALSE(counted.ended);
    EXPECT_EQ(out.text.substr(out.text.find('\n') + 1, 11), "0001-01-01 ");
}

}  // namespace
}  // namespace orv::date
