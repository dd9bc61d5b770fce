// Tests of the table reader: parsing (CRLF, blank lines, short rows, a byte-order mark), the
// default-row cell rule, typed getters and their format errors, lookups by key, and loading
// through the resource store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/Context.h"

namespace {

// Loads short texts into TableReader and checks what its static getters return. Rows are stored as
// written, and the default-row rule is applied when a cell is read, so tests look both at the raw
// TableData and at GetString. The getters by row index throw TableFormatError for a malformed
// number, while the integer and double getters by key answer 0. Most tests go through Put; the
// last two go through Load and the resource store, which SetUp resets because tables and resources
// are shared static state.
class TableReaderTest : public ::testing::Test {
protected:
    Context m_ctx;  // the test's own game state, gone with the test
    void SetUp() override {
        TableReader::Clear();
        // TearDown does not switch the store back, so this also undoes the file store that the
        // byte-order-mark test selects.
        eng::Resources::UseMemoryStore();
        eng::Resources::ClearCache();
        // The load test looks for engine messages, so leveled logging is on during these tests and
        // is turned off again afterwards.
        eng::Log::SetLeveledEnabled(true);
    }
    void TearDown() override {
        TableReader::Clear();
        eng::Log::SetLeveledEnabled(false);
    }
    static void Put(const std::string& name, std::string_view text) { TableReader::LoadFromText(text, name); }
};

TEST_F(TableReaderTest, HeaderOnlyTableHasNoRows) {
    Put("t", "id\tv");
    EXPECT_TRUE(TableReader::HasTable("t"));
    EXPECT_EQ(TableReader::GetRowCount("t"), 0);
    // Index 0 does not prove that a row exists: it is also the answer for an unknown key, and here
    // there is no row at all. Reading that row then gives an empty string.
    EXPECT_EQ(TableReader::FindRowIndex("t", "1"), 0);
    EXPECT_EQ(TableReader::GetString("t", 0, "v"), "");
    EXPECT_EQ(TableReader::GetTitle("t"), "id\tv");
}

TEST_F(TableReaderTest, CrlfAndLfGiveTheSameTable) {
    Put("lf", "id\tname\tv\n1\ta b \t5\n\n2\t\t6\n");
    // The blank line here holds a lone carriage return and must still count as blank.
    Put("crlf", "id\tname\tv\r\n1\ta b \t5\r\n\r\n2\t\t6\r\n");
    const TableData* lf = TableReader::GetTable("lf");
    const TableData* crlf = TableReader::GetTable("crlf");
    ASSERT_TRUE(lf && crlf);
    EXPECT_EQ(lf->Title.Title, crlf->Title.Title);
    // The last column is where a leftover carriage return would show, as a "v" that no lookup
    // finds.
    EXPECT_EQ(lf->Title.TitleInner, crlf->Title.TitleInner);
    ASSERT_EQ(lf->Rows.size(), 2u);
    ASSERT_EQ(crlf->Rows.size(), 2u);
    for (std::size_t i = 0; i < lf->Rows.size(); ++i) {
        EXPECT_EQ(lf->Rows[i].RowIndex, crlf->Rows[i].RowIndex);
        EXPECT_EQ(lf->Rows[i].TableInner, crlf->Rows[i].TableInner);
    }
    // Cells are kept exactly as written (no trimming), and empty cells are kept.
    EXPECT_EQ(lf->Rows[0].TableInner, (std::vector<std::string>{"1", "a b ", "5"}));
    // The empty name stays empty in the stored row although row 0 has "a b "; only the getters
    // fill it in.
    EXPECT_EQ(lf->Rows[1].TableInner, (std::vector<std::string>{"2", "", "6"}));
}

TEST_F(TableReaderTest, LaterRowsInheritEmptyUndefinedAndMissingCellsFromRowZero) {
    // Column v covers each case: row 1 is empty, row 2 ends after its id, and row 3 says
    // "undefined".
    Put("t", "id\tv\tw\n1\t5\tundefined\n2\t\tx\n3\n4\tundefined\t\n");
    for (int row = 0; row < 4; ++row) EXPECT_EQ(TableReader::GetString("t", row, "v"), "5") << row;
    // Row 0's own "undefined" stays, and later rows inheriting it read it too.
    EXPECT_EQ(TableReader::GetString("t", 0, "w"), "undefined");
    EXPECT_EQ(TableReader::GetString("t", 1, "w"), "x");
    EXPECT_EQ(TableReader::GetString("t", 3, "w"), "undefined");
    // A trailing TAB makes a trailing empty cell.
    EXPECT_EQ(TableReader::GetTable("t")->Rows[3].TableInner.size(), 3u);

    // Row 0 has two of its three cells: v is there but empty, w is missing. It has no row to
    // inherit from, so the two cases read differently.
    Put("short0", "id\tv\tw\n1\t\n2\t7\t8\n");
    EXPECT_EQ(TableReader::GetString("short0", 0, "v"), "");           // row 0's empty cell stays empty
    EXPECT_EQ(TableReader::GetString("short0", 0, "w"), "undefined");  // row 0's missing cell
    EXPECT_EQ(TableReader::GetString("short0", 1, "w"), "8");
}

TEST_F(TableReaderTest, OutOfRangeQueriesAndUnknownTablesAreEmpty) {
    Put("t", "id\tv\n1\t5\n");
    EXPECT_EQ(TableReader::GetString("t", -1, "v"), "");
    EXPECT_EQ(TableReader::GetString("t", 1, "v"), "");
    EXPECT_EQ(TableReader::GetString("t", 0, "nope"), "");
    EXPECT_EQ(TableReader::GetString("missing", 0, "v"), "");
    EXPECT_EQ(TableReader::GetRowCount("missing"), 0);
    EXPECT_EQ(TableReader::FindRowIndex("missing", "1"), 0);
    EXPECT_EQ(TableReader::GetTitle("missing"), "");
    EXPECT_EQ(TableReader::GetStringByKey("missing", "1", "v"), "");
    // An empty header line: no columns at all.
    Put("noheader", "\n1\t2\n");
    EXPECT_EQ(TableReader::GetRowCount("noheader"), 1);
    EXPECT_EQ(TableReader::GetString("noheader", 0, "1"), "");
}

TEST_F(TableReaderTest, BlankLinesTakeNoRowNumber) {
    // The keys 1, 7 and 3 get the indexes 0, 1 and 2, since the index counts kept rows and has
    // nothing to do with the key's value. The last line has no line end and is still read.
    Put("t", "id\tv\n\n1\ta\n\n\n7\tb\n\n3\tc");
    EXPECT_EQ(TableReader::GetRowCount("t"), 3);
    const int row = TableReader::FindRowIndex("t", "7");
    EXPECT_EQ(row, 1);
    EXPECT_EQ(TableReader::GetString("t", row, "v"), "b");
    EXPECT_EQ(TableReader::GetString("t", TableReader::FindRowIndex("t", "3"), "v"), "c");
}

TEST_F(TableReaderTest, DuplicateColumnNameAnswersWithTheFirst) {
    Put("t", "id\tv\tv\n1\tfirst\tsecond\n");
    EXPECT_EQ(TableReader::GetString("t", 0, "v"), "first");
}

TEST_F(TableReaderTest, IntegerGettersCutAtThePoint) {
    // Each row's index is its id minus one, so the row numbers below are one less than the ids in
    // this text.
    Put("t", "id\tv\n1\t\n2\t12.9\n3\t-3.5\n4\t7\n5\t 8 \n6\t.5\n7\tabc\n8\t2147483648\n9\t+4\n10\t1e3\n");
    EXPECT_EQ(TableReader::GetInt("t", 1, "v"), 12);
    // The cut goes toward zero: -3.5 gives -3, where rounding down would give -4.
    EXPECT_EQ(TableReader::GetInt("t", 2, "v"), -3);
    EXPECT_EQ(TableReader::GetInt("t", 3, "v"), 7);
    EXPECT_EQ(TableReader::GetInt("t", 4, "v"), 8);
    EXPECT_EQ(TableReader::GetInt("t", 8, "v"), 4);
    // 2147483648 is one more than a 32-bit int can hold. GetLong accepts it, and GetInt throws for
    // the same cell below.
    EXPECT_EQ(TableReader::GetLong("t", 7, "v"), 2147483648LL);
    EXPECT_EQ(TableReader::GetULong("t", 1, "v"), 12u);
    // Cutting leaves -3, which an unsigned value cannot hold; it throws and does not wrap.
    EXPECT_THROW(TableReader::GetULong("t", 2, "v"), TableFormatError);
    // In order: an empty cell, ".5" with nothing before the point, letters, a value too large for
    // int, and "1e3", since the integer getters take no exponent.
    for (int row : {0, 5, 6, 7, 9}) EXPECT_THROW(TableReader::GetInt("t", row, "v"), TableFormatError) << row;
    // EXPECT_THROW would discard the exception, and its fields are what is checked here. FAIL
    // covers the case where nothing is thrown.
    try {
        TableReader::GetInt("t", 0, "v");
        FAIL() << "expected a format error";
    } catch (const TableFormatError& e) {
        EXPECT_EQ(e.Table(), "t");
        EXPECT_EQ(e.Row(), 0);
        EXPECT_EQ(e.Column(), "v");
        EXPECT_NE(std::string(e.what()).find("table \"t\" row 0 column \"v\""), std::string::npos)
            << e.what();
    }
}

TEST_F(TableReaderTest, FloatAndDecimalGetters) {
    Put("t",
        "id\tv\n"
        "1\t\n2\t1.5\n3\t-2.5e3\n4\t1,000.25\n5\tx\n6\t2.5E+20\n7\t1e40\n8\t 12.50- "
        "\n9\t79228162514264337593543950336\n10\tnan\n11\t-inf\n12\tInfinity\n");
    EXPECT_FLOAT_EQ(TableReader::GetFloat("t", 1, "v"), 1.5f);
    EXPECT_FLOAT_EQ(TableReader::GetFloat("t", 2, "v"), -2500.0f);
    // Commas are accepted as thousands separators, so this is 1000.25 and not 1.
    EXPECT_FLOAT_EQ(TableReader::GetFloat("t", 3, "v"), 1000.25f);
    EXPECT_DOUBLE_EQ(TableReader::GetDouble("t", 3, "v"), 1000.25);
    EXPECT_THROW(TableReader::GetFloat("t", 0, "v"), TableFormatError);
    EXPECT_THROW(TableReader::GetFloat("t", 4, "v"), TableFormatError);
    // Not-a-number and the infinities are no numbers of a table (they once reached the money).
    for (int row : {9, 10, 11}) {
        EXPECT_THROW(TableReader::GetFloat("t", row, "v"), TableFormatError) << row;
        EXPECT_THROW(TableReader::GetDouble("t", row, "v"), TableFormatError) << row;
    }

    EXPECT_EQ(TableReader::GetDecimal("t", 5, "v"), Decimal::Parse("250000000000000000000"));
    EXPECT_EQ(TableReader::GetDecimal("t", 2, "v"), Decimal(-2500));
    EXPECT_EQ(TableReader::GetDecimal("t", 3, "v").ToString(), "1000.25");
    // Surrounding spaces and a minus sign after the number are accepted, and the final zero is
    // kept, since Decimal remembers its number of decimal places.
    EXPECT_EQ(TableReader::GetDecimal("t", 7, "v").ToString(), "-12.50");
    EXPECT_THROW(TableReader::GetDecimal("t", 6, "v"), TableFormatError);  // out of range
    // One less would be the largest value that fits in 96 bits, so this is the first whole number
    // out of range.
    EXPECT_THROW(TableReader::GetDecimal("t", 8, "v"), TableFormatError);  // 2^96
    EXPECT_THROW(TableReader::GetDecimal("t", 0, "v"), TableFormatError);  // empty
}

TEST_F(TableReaderTest, LookupsByKey) {
    Put("t", "key\tv\nalpha\t1.5\nbeta\t\ngamma\tzz\n");
    EXPECT_EQ(TableReader::GetStringByKey("t", "beta", "v"), "1.5");  // inherits row 0
    // Unlike FindRowIndex, which answers 0 for an unknown key, the getters by key do not fall back
    // to row 0; otherwise this would read "1.5".
    EXPECT_EQ(TableReader::GetStringByKey("t", "none", "v"), "");
    EXPECT_EQ(TableReader::FindRowIndex("t", "none"), 0);
    EXPECT_DOUBLE_EQ(TableReader::GetDoubleByKey("t", "alpha", "v"), 1.5);
    EXPECT_FLOAT_EQ(TableReader::GetFloatByKey("t", "alpha", "v"), 1.5f);
    // Lenient: the whole text as that type, 0 when it does not parse.
    EXPECT_EQ(TableReader::GetIntByKey("t", "alpha", "v"), 0);
    EXPECT_EQ(TableReader::GetLongByKey("t", "gamma", "v"), 0);
    EXPECT_DOUBLE_EQ(TableReader::GetDoubleByKey("t", "none", "v"), 0.0);
}

TEST_F(TableReaderTest, LoadThroughTheResourceStore) {
    eng::LogCapture log;
    int calls = 0;
    const auto count = [&calls] { ++calls; };

    TableReader::Load("Data/missing", "missing", count);
    eng::Resources::PutText("Data/empty", "");
    TableReader::Load("Data/empty", "empty", count);
    EXPECT_FALSE(TableReader::HasTable("missing"));
    EXPECT_FALSE(TableReader::HasTable("empty"));
    // The callback does not run when the resource is missing or empty, so a caller that waits for
    // it gets no sign of the failure.
    EXPECT_EQ(calls, 0);

    eng::Resources::PutText("Data/conf", "key\tvalue\na\t1\n");
    TableReader::Load("Data/conf", "conf", count);
    eng::Resources::PutText("Data/conf", "key\tvalue\nchanged\t2\n");
    TableReader::Load("Data/conf", "conf", count);
    // Both loads of conf call back. The second finds a table already stored under that name, so it
    // logs the fact and ignores the changed text.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TableReader::GetString("conf", 0, "key"), "a");  // the stored table stays
    EXPECT_EQ(log.Count("table is exist.TableName=conf"), 1u);

    // The player-level resources are named in the engine log; others are not.
    eng::Resources::PutText("Data/UserLevelData2", "user_level\n1\n");
    // The resource path and the table name are separate: the text comes from UserLevelData2, but
    // the rows are found under UserLevelData.
    TableReader::Load("Data/UserLevelData2", "UserLevelData", count);
    EXPECT_TRUE(log.Contains("Data/UserLevelData2"));
    EXPECT_FALSE(log.Contains("Data/conf"));
    EXPECT_EQ(TableReader::GetRowCount("UserLevelData"), 1);
}

TEST_F(TableReaderTest, AFileWithAByteOrderMarkKeepsItsFirstColumn) {
    namespace fs = std::filesystem;
    // The process id keeps test runs in parallel from sharing, and deleting, the same directory.
    const fs::path root = fs::temp_directory_path() / ("drift-bom-" + std::to_string(::getpid()));
    fs::create_directories(root / "Data");
    // Binary mode writes the mark and the CRLF line ends byte for byte. The last escape ends
    // before "id" only because i is not a hexadecimal digit; a name starting with a to f would be
    // taken into it.
    std::ofstream(root / "Data" / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFid\tv\r\n7\tx\r\n";
    eng::Resources::UseFileStore(root.string());
    TableReader::Load("Data/bom", "bom");
    // Load has already read the file, and removing the directory before the ASSERT cleans up even
    // when that check ends the test early.
    fs::remove_all(root);
    ASSERT_TRUE(TableReader::HasTable("bom"));
    // If the mark were kept, it would be part of the first column's name, and reading "id" would
    // find no column.
    EXPECT_EQ(TableReader::GetTable("bom")->Title.TitleInner, (std::vector<std::string>{"id", "v"}));
    EXPECT_EQ(TableReader::GetInt("bom", 0, "id"), 7);
    EXPECT_EQ(TableReader::GetStringByKey("bom", "7", "v"), "x");
    // Only a mark at the very start is one; the same bytes inside a cell stay.
    Put("inner", "id\tv\n1\t\xEF\xBB\xBFx\n");
    EXPECT_EQ(TableReader::GetString("inner", 0, "v"), "\xEF\xBB\xBFx");
}

}  // namespace
