// Writes the calendar's lunar-year table from ICU's Chinese calendar: one entry per lunar year
// from 1921 to 2100. Bits name the months in calendar order (the first month highest), a set
// bit a long month of 30 days; a year with a leap month has 13 bits and the number of the month
// the leap month follows in bits 16 and up.
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr int kFirstYear = 1921;
constexpr int kLastYear = 2100;

struct LunarMonth
{
    int number = 0;
    bool leap = false;
    int days = 0;
};

void check(UErrorCode status, const char *what)
{
    if (U_FAILURE(status)) {
        std::cerr << what << ": " << u_errorName(status) << "\n";
        std::exit(1);
    }
}

} // namespace

// "YEAR 0xVALUE" lines; '#' starts a comment.
std::vector<std::pair<int, unsigned>> readPublishedYears(const char *path)
{
    std::vector<std::pair<int, unsigned>> years;
    std::ifstream file(path);
    if (!file) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(1);
    }
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        int year = 0;
        std::string value;
        if (fields >> year >> value)
            years.emplace_back(year, unsigned(std::stoul(value, nullptr, 16)));
    }
    return years;
}


// Usage: generate_lunar_table PUBLISHED_YEARS_FILE [OUTPUT_FILE]
int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: generate_lunar_table published-years.txt [CalendarLunarYears.cpp]\n";
        return 2;
    }
    const std::vector<std::pair<int, unsigned>> published = readPublishedYears(argv[1]);
    UErrorCode status = U_ZERO_ERROR;
    // The published calendar is reckoned in China's time.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    icu::GregorianCalendar gregorian(*zone, status);
    check(status, "gregorian");
    std::unique_ptr<icu::Calendar> chinese(icu::Calendar::createInstance(*zone, icu::Locale("zh_CN@calendar=chinese"), status));
    check(status, "chinese");

    // Walk day by day from 1921-01-01 (noon, away from any day boundary) to the end of 2101,
    // noting every lunar month that starts; lunar years are grouped by their first month.
    gregorian.clear();
    gregorian.set(1921, UCAL_JANUARY, 1, 12, 0, 0);
    std::vector<std::vector<LunarMonth>> years(kLastYear - kFirstYear + 1);
    std::vector<std::string> newYears(years.size());
    int currentYear = -1;
    LunarMonth *current = nullptr;
    while (true) {
        const UDate when = gregorian.getTime(status);
        const int gYear = gregorian.get(UCAL_YEAR, status);
        if (gYear > kLastYear + 1)
            break;
        chinese->setTime(when, status);
        const int month = chinese->get(UCAL_MONTH, status) + 1;
        const bool leap = chinese->get(UCAL_IS_LEAP_MONTH, status) != 0;
        const int day = chinese->get(UCAL_DATE, status);
        check(status, "walk");
        if (day == 1) {
            if (month == 1 && !leap) {
                // The lunar year that begins in Gregorian year gYear.
                currentYear = gYear;
                if (currentYear >= kFirstYear && currentYear <= kLastYear) {
                    char text[16];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", gYear, gregorian.get(UCAL_MONTH, status) + 1,
                                  gregorian.get(UCAL_DATE, status));
                    newYears[currentYear - kFirstYear] = text;
                }
            }
            current = nullptr;
            if (currentYear >= kFirstYear && currentYear <= kLastYear) {
                years[currentYear - kFirstYear].push_back({month, leap, 0});
                current = &years[currentYear - kFirstYear].back();
            }
        }
        if (current)
            ++current->days;
        gregorian.add(UCAL_DATE, 1, status);
        check(status, "add");
    }

    std::ostringstream out;
    out << "// Made by tools/lunar-table/generate_lunar_table.cpp from ICU's Chinese calendar; do not edit.\n"
        << "#include \"CalendarLunarYears.h\"\n\n"
        << "// Lunar years " << kFirstYear << " to " << kLastYear << "; the comment names each year's first day by ICU.\n"
        << "const qint32 CalendarLunarYears::kTable[CalendarLunarYears::kCount] = {\n";
    for (size_t i = 0; i < years.size(); ++i) {
        const std::vector<LunarMonth> &months = years[i];
        if (months.size() != 12 && months.size() != 13) {
            std::cerr << "lunar year " << kFirstYear + i << " has " << months.size() << " months\n";
            return 1;
        }
        unsigned value = 0;
        int leapAfter = 0;
        for (size_t m = 0; m < months.size(); ++m) {
            if (months[m].days != 29 && months[m].days != 30) {
                std::cerr << "lunar year " << kFirstYear + i << " month " << m << " has " << months[m].days << " days\n";
                return 1;
            }
            if (months[m].leap)
                leapAfter = months[m].number;
            if (months[m].days == 30)
                value |= 1u << (months.size() - 1 - m);
        }
        value |= unsigned(leapAfter) << 16;
        std::string note = newYears[i];
        for (const auto &[year, publishedValue] : published) {
            if (year == int(kFirstYear + i) && publishedValue != value) {
                value = publishedValue;
                note = "as published";
            }
        }
        char line[64];
        std::snprintf(line, sizeof line, "    0x%X, // %d %s\n", value, int(kFirstYear + i), note.c_str());
        out << line;
    }
    out << "};\n";

    if (argc > 2) {
        std::ofstream file(argv[2]);
        file << out.str();
        return file ? 0 : 1;
    }
    std::cout << out.str();
    return 0;
}
