// Parsing of table texts into TableData.
#include "data/TableData.h"

namespace {

// Turns tab-separated text into title cells, a column lookup and rows. Parse cleans the text,
// takes the first line as the title and each later non-empty line as a row, and cuts both with
// SplitTabs. The cells are owned strings because the cleaned text is local to Parse.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

// Gives a 0-based position, or -1 for an unknown name. Rows are not padded to the title's width,
// so a valid index can lie past the end of a short row.
int TableData::ColumnIndex(std::string_view column) const {
    const auto it = m_columns.find(std::string(column));
    return it == m_columns.end() ? -1 : it->second;
}

TableData TableData::Parse(std::string_view text, std::string name) {
    // A UTF-8 byte-order mark (what some editors put first) is not part of the first column's name.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (c != '\r') clean.push_back(c);

    TableData table;
    table.szName = std::move(name);
    std::string_view rest = clean;
    bool first = true;
    while (true) {
        const std::size_t lf = rest.find('\n');
        // Without a line feed, substr takes all that remains, so a last line with no line end is
        // still read.
        const std::string_view line = rest.substr(0, lf);
        if (first) {
            first = false;
            // An empty first line still uses up the title's place: the table then has no columns,
            // and later lines become rows.
            if (!line.empty()) {
                table.Title.Title = std::string(line);
                table.Title.TitleInner = SplitTabs(line);
                for (std::size_t i = 0; i < table.Title.TitleInner.size(); ++i)
                    table.m_columns.emplace(table.Title.TitleInner[i],
                                            static_cast<int>(i));  // first one wins
            }
        } else if (!line.empty()) {
            TableRow row;
            // Counts kept rows, not lines: "a", an empty line and "b" after the title give indexes
            // 0 and 1.
            row.RowIndex = static_cast<std::int32_t>(table.Rows.size());
            row.TableInner = SplitTabs(line);
            table.Rows.push_back(std::move(row));
        }
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return table;
}
