// Edits of a packaged table's text for the tests that start the game on broken data: one cell
// replaced, found by data-row number and column name as the table reader counts them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testdata {

inline std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// `text` with the cell of data row `row` (0 is the line after the header) in `column` set to
// `value`; the text unchanged when the row or the column is not there.
inline std::string WithCell(const std::string& text, int row, const std::string& column,
                            const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty() || row < 0 || static_cast<std::size_t>(row) + 1 >= lines.size()) return text;
    const std::vector<std::string> header = SplitCells(lines[0]);
    std::vector<std::string> cells = SplitCells(lines[static_cast<std::size_t>(row) + 1]);
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) {
        if (header[i] != column) continue;
        cells[i] = value;
        std::string edited;
        for (std::size_t j = 0; j < cells.size(); ++j) edited += (j ? "\t" : "") + cells[j];
        lines[static_cast<std::size_t>(row) + 1] = edited;
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }
    return text;
}

}  // namespace testdata
