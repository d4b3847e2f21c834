#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace fixtures {

// The cells of a CSV of plain fields (no quotes), a row a CR LF line, the header first.
inline std::vector<std::vector<std::string>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        std::vector<std::string>& row = rows.emplace_back();
        const std::string line = text.substr(at, end - at);
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            row.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    return rows;
}

// A field as a number, read whole with a decimal point.
inline double csvNumber(const std::string& field)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == field.data() + field.size()) << '"' << field << '"';
    return value;
}

}  // namespace fixtures
