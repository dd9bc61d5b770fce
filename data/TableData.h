// The in-memory form of one tab-separated table: its header and data rows, as read from the
// table text. Parsing drops a leading UTF-8 byte-order mark, removes every CR, splits lines on LF
// and cells on TAB (empty cells kept, nothing trimmed), skips empty lines without giving them a
// row number, and keeps line 0 as the header. A plain value: the table store owns one per loaded
// table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TableTitle {
    std::string Title;                    // the raw header line
    std::vector<std::string> TitleInner;  // the column names in order
};

struct TableRow {
    std::int32_t RowIndex = 0;            // position among the data rows, from 0
    std::vector<std::string> TableInner;  // the row's cells in order
};

struct TableData {
    std::string szName;  // the name the table is stored under
    TableTitle Title;
    std::vector<TableRow> Rows;

    // The position of the first header cell equal to `column`, or -1.
    int ColumnIndex(std::string_view column) const;

    // Parses a table text (byte-order mark and CR removed first).
    static TableData Parse(std::string_view text, std::string name);

private:
    // Column name -> first position; built by Parse so that cell queries do not scan the header.
    std::unordered_map<std::string, int> m_columns;
};
