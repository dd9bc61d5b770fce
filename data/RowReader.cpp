// Row reading helpers of the configuration records.
#include "data/RowReader.h"

#include "foundation/NumberText.h"

// Converts pieces of cell text and reports a mismatch as an error naming table, row, column and
// expected form. WholeInt and WholeFloat end in Fail, which always throws, so they need no return
// after it.
int RowReader::WholeInt(std::string_view column, std::string_view text) const {
    if (auto v = NumberText::ParseInt32(text)) return *v;
    Fail(column, text, "an int32 integer");
}

float RowReader::WholeFloat(std::string_view column, std::string_view text) const {
    if (auto v = NumberText::ParseFloat(text)) return *v;
    Fail(column, text, "a float number");
}

void RowReader::Fail(std::string_view column, std::string_view text, std::string_view expected) const {
    throw TableFormatError(m_table, m_row, std::string(column), std::string(text), std::string(expected));
}

// Gaps do not end the scan: cells 4, empty, 7 give {4, 7}, so an index in the result is not a
// column number.
std::vector<int> RowReader::BlockList(std::string_view prefix) const {
    std::vector<int> blocks;
    std::string column(prefix);
    const std::size_t base = column.size();
    for (int i = 1; i <= 99; ++i) {
        column.resize(base);
        column += std::to_string(i);
        const std::string text = Str(column);
        if (text.empty() || text == "undefined") continue;
        blocks.push_back(WholeInt(column, text));
    }
    return blocks;
}

// The parts are views, so the text behind them must outlive them. There is always at least one
// part, which makes parts[0] valid for callers.
std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
