// RowReader: reads the typed cells of one table row for the configuration records, and reports
// cells that need more than a number conversion (lists, pairs) with the same TableFormatError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/TableReader.h"

class RowReader {
public:
    RowReader(std::string_view table, int row) : m_table(table), m_row(row) {}

    std::string_view Table() const { return m_table; }
    int Row() const { return m_row; }

    std::string Str(std::string_view column) const { return TableReader::GetString(m_table, m_row, column); }
    int Int(std::string_view column) const { return TableReader::GetInt(m_table, m_row, column); }
    float Float(std::string_view column) const { return TableReader::GetFloat(m_table, m_row, column); }
    Decimal Dec(std::string_view column) const { return TableReader::GetDecimal(m_table, m_row, column); }

    // A whole-text integer (no cut at "."), failing like a typed getter.
    int WholeInt(std::string_view column, std::string_view text) const;
    float WholeFloat(std::string_view column, std::string_view text) const;

    [[noreturn]] void Fail(std::string_view column, std::string_view text, std::string_view expected) const;

    // The 99 columns `prefix`1 .. `prefix`99 by the cell rule; each text that is neither empty nor
    // "undefined" is a whole integer appended in column order.
    std::vector<int> BlockList(std::string_view prefix) const;

private:
    std::string m_table;
    int m_row;
};

// Splits on one character, keeping empty parts ("a,,b" gives three parts, "" gives one).
std::vector<std::string_view> SplitText(std::string_view text, char separator);
