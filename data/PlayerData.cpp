// The player state's operations and its save document (see PlayerData.h).
#include "data/PlayerData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/TableReader.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"

namespace {

// The test switch of the game context.
struct TestModeState {
    std::atomic<bool> on{false};
};

using Json = nlohmann::json;

// Ticks of 10000-01-01: the end of the calendar the date-times cover.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t s = std::int64_t(a) + std::int64_t(b);
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(s);
}

std::int32_t SubtractToZero(std::int32_t a, std::int32_t b) {
    const std::int64_t d = std::int64_t(a) - std::int64_t(b);
    if (d <= 0) return 0;
    return d > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : std::int32_t(d);
}

bool RefuseNegative(const char* op, bool negative) {
    if (negative) eng::Log::Error(std::string("PlayerData.") + op + ": negative amount refused");
    return negative;
}

// ---- the text writer ----

// Appends the save document as text directly: the capture runs on the main thread at every
// save, and building a JSON tree first costs several times more.
class JsonOut {
public:
    explicit JsonOut(std::string& out) : m_out(out) {}

    void Open() {
        Begin();
        m_out += '{';
        m_first = true;
    }
    void Close() {
        m_out += '}';
        m_first = false;
    }
    void OpenArray() {
        Begin();
        m_out += '[';
        m_first = true;
    }
    void CloseArray() {
        m_out += ']';
        m_first = false;
    }
    void Key(std::string_view k) {
        Begin();
        Quote(k);
        m_out += ':';
        m_afterKey = true;
    }
    void Int(std::int64_t v) {
        Begin();
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, r.ptr);
    }
    void Real(double v) {
        Begin();
        if (!std::isfinite(v)) {
            m_out += "null";
            return;
        }
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, r.ptr);
    }
    // A float written as the double of its exact value, so that reading it back gives the same float.
    void Float(float v) { Real(double(v)); }
    void Bool(bool v) {
        Begin();
        m_out += v ? "true" : "false";
    }
    void Null() {
        Begin();
        m_out += "null";
    }
    void Text(std::string_view v) {
        Begin();
        Quote(v);
    }

private:
    void Begin() {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first) m_out += ',';
        m_first = false;
    }
    // A JSON string; bytes that are not UTF-8 become U+FFFD so that the document always reads.
    void Quote(std::string_view v) {
        m_out += '"';
        const auto* b = reinterpret_cast<const unsigned char*>(v.data());
        const size_t n = v.size();
        for (size_t i = 0; i < n;) {
            const unsigned char c = b[i];
            if (c < 0x80) {
                if (c == '"' || c == '\\') {
                    m_out += '\\';
                    m_out += char(c);
                } else if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    m_out += "\\u00";
                    m_out += hex[c >> 4];
                    m_out += hex[c & 15];
                } else {
                    m_out += char(c);
                }
                ++i;
                continue;
            }
            const size_t len = Utf8Length(b + i, n - i);
            if (len == 0) {
                m_out += "\xEF\xBF\xBD";
                ++i;
            } else {
                m_out.append(v.data() + i, len);
                i += len;
            }
        }
        m_out += '"';
    }
    // Length of the well-formed UTF-8 sequence at `p`, 0 when it is not one.
    static size_t Utf8Length(const unsigned char* p, size_t left) {
        const unsigned char c = p[0];
        size_t len = 0;
        std::uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return 0;
        if (left < len) return 0;
        for (size_t k = 1; k < len; ++k) {
            if ((p[k] & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return 0;
        return len;
    }

    std::string& m_out;
    bool m_first = true;
    bool m_afterKey = false;
};

// ---- checked conversions of read values ----

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw ReadError(where + ": " + why);
}

// The field's value, or null when the document lacks it.
const Json* Field(const Json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

// The integer of a value; `clamped` is set when it lies beyond the int64 range (held at its limit).
std::int64_t IntegerOf(const Json& v, const std::string& where, bool& clamped) {
    clamped = false;
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::int64_t(u);
        clamped = true;
        return std::numeric_limits<std::int64_t>::max();
    }
    if (!v.is_number_integer()) Fail(where, "not an integer");
    return v.get<std::int64_t>();
}

// An integer of [lo, hi]; any other value is an error.
std::int64_t ReadInteger(const Json& v, const std::string& where, std::int64_t lo, std::int64_t hi) {
    bool clamped = false;
    const std::int64_t x = IntegerOf(v, where, clamped);
    if (clamped || x < lo || x > hi) Fail(where, "value " + v.dump() + " out of range");
    return x;
}

float ReadFloat(const Json& v, const std::string& where, float def) {
    if (v.is_null()) return def;  // a non-finite value was written as null
    if (!v.is_number()) Fail(where, "not a number");
    const double d = v.get<double>();
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) Fail(where, "out of range");
    return float(d);
}

double ReadDouble(const Json& v, const std::string& where, double def) {
    if (v.is_null()) return def;  // a non-finite value was written as null
    if (!v.is_number()) Fail(where, "not a number");
    return v.get<double>();
}

bool ReadBool(const Json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "not a boolean");
    return v.get<bool>();
}

std::string ReadString(const Json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "not a text");
    return v.get<std::string>();
}

eng::DateTime ReadDate(const Json& v, const std::string& where) {
    return eng::DateTime(ReadInteger(v, where, 0, kMaxTicks));
}

const Json& ReadObject(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "not an object");
    return v;
}

const Json& ReadArray(const Json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "not an array");
    return v;
}

// The sign of a number text too large for a Decimal: 1 or -1 when `text` is a well-formed number
// whose magnitude passes the largest amount, 0 for anything else.
int BeyondDecimalSign(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    double d = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, d);
    if (ptr != end || begin == end ||
        !std::isdigit(static_cast<unsigned char>(*begin == '-' ? begin[1] : *begin)))
        return 0;  // not a number, or "inf" / "nan"
    const bool negative = *begin == '-';
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && std::fabs(d) >= Decimal::Max().ToDouble()))
        return negative ? -1 : 1;
    return 0;
}

// What reading a save, or checking it against the tables, changed in it. Log writes them as
// warnings: the first kMaxLines, then how many more, so a save full of bad entries cannot flood
// the log.
class LoadNotes {
public:
    static constexpr std::size_t kMaxLines = 20;

    void Add(std::string line) {
        ++m_count;
        if (m_lines.size() < kMaxLines) m_lines.push_back(std::move(line));
    }
    void Log() const {
        for (const std::string& line : m_lines) eng::Log::Warn("PlayerData: " + line);
        if (m_count > m_lines.size())
            eng::Log::Warn("PlayerData: and " + std::to_string(m_count - m_lines.size()) + " more changes");
    }

private:
    std::vector<std::string> m_lines;
    std::size_t m_count = 0;
};

// ---- the field lists ----
//
// Each saved record is described once, by a function that names every field with its member:
// `io(name, member)`. The writer and the reader below both walk these lists, so a field cannot be
// written without being read. How a member is converted follows from its type (see Writer and
// Reader); `io.Nullable` marks a nested record that may be saved as null, read as its default.
// New fields go at the end of their list; a removed field's name is never reused.

template <class T, class U>
concept Is = std::same_as<std::remove_const_t<T>, U>;

template <class T>
concept SavedRecord =
    Is<T, TaskProgressInfo> || Is<T, SpeedUp> || Is<T, CacheCarData> || Is<T, CarModelInfo> ||
    Is<T, RankScoreData> || Is<T, RankResultData> || Is<T, RankServerData> || Is<T, PlayerData>;

// The saved values of each enumeration (a value outside them makes the document unreadable).
template <class E>
struct EnumRange;
template <>
struct EnumRange<GuideId> {
    static constexpr int kLo = 0, kHi = 9;
};
template <>
struct EnumRange<LanguageType> {
    static constexpr int kLo = 0, kHi = 3;
};
template <>
struct EnumRange<CarBoxType> {
    static constexpr int kLo = 0, kHi = 4;
};
template <>
struct EnumRange<RankType> {
    static constexpr int kLo = 1, kHi = 2;
};

template <class Io, Is<TaskProgressInfo> T>
void Describe(Io& io, T& t) {
    io("taskID", t.taskID);
    io("taskType", t.taskType);
    io("taskSubType", t.taskSubType);
    io("condition", t.condition);
    io("targetNum", t.targetNum);
    io("currentNum", t.currentNum);
    io("receiveNum", t.receiveNum);
    io("IsGet", t.IsGet);
}

template <class Io, Is<SpeedUp> T>
void Describe(Io& io, T& s) {
    io("mult", s.mult);
    io("durationTime", s.durationTime);
}

template <class Io, Is<CacheCarData> T>
void Describe(Io& io, T& c) {
    io("carId", c.carId);
    io("BoxType", c.BoxType);
    io("IsOpen", c.IsOpen);
}

template <class Io, Is<CarModelInfo> T>
void Describe(Io& io, T& m) {
    io("ID", m.ID);
    io("Level", m.Level);
    io("VideoNum", m.VideoNum);
}

template <class Io, Is<RankScoreData> T>
void Describe(Io& io, T& s) {
    io("name", s.name);
    io("score", s.score);
    io("sort", s.sort);
}

template <class Io, Is<RankResultData> T>
void Describe(Io& io, T& r) {
    io("gameID", r.gameID);
    io("ranks", r.ranks);
    io("mySort", r.mySort);
    io("type", r.type);
    io("playerID", r.playerID);
    io("STATE", r.STATE);
    io("RankDesc", r.RankDesc);
}

template <class Io, Is<RankServerData> T>
void Describe(Io& io, T& r) {
    io.Nullable("result", r.result);
    io("response", r.response);
    io("desc", r.desc);
}

template <class Io, Is<PlayerData> T>
void Describe(Io& io, T& p) {
    io("nOwnMoney", p.nOwnMoney);
    io("iOwnDiamond", p.iOwnDiamond);
    io("iOwnDaiBi", p.iOwnDaiBi);
    io("iCurUsedCarId", p.iCurUsedCarId);
    io("m_iMaxLockedCarId", p.m_iMaxLockedCarId);
    io("iMapLevel", p.iMapLevel);
    io("iGuideId", p.iGuideId);
    io("MapFailCount", p.MapFailCount);
    io("curItemCarId", p.curItemCarId);
    io("buyCarsNum", p.buyCarsNum);
    io("buyItemDic", p.buyItemDic);
    io("TaskInfoDic", p.TaskInfoDic);
    io("everyDayTask", p.everyDayTask);
    io("signInTime", p.signInTime);
    io("signInDays", p.signInDays);
    io("SpinRewardNum", p.SpinRewardNum);
    io("SpinTimeStamp", p.SpinTimeStamp);
    io("speedUp", p.speedUp);
    io("CacheCarDataList", p.CacheCarDataList);
    io("curLanguage", p.curLanguage);
    io("AdvScore", p.AdvScore);
    io("MapLevelComplete", p.MapLevelComplete);
    io("_LastOffLineTime", p._LastOffLineTime);
    io("_RankScoreTime", p._RankScoreTime);
    io("SettingFlag", p.SettingFlag);
    io("fFreeGetCarTime", p.fFreeGetCarTime);
    io("FreeBonusTime", p.FreeBonusTime);
    io("Money5Time", p.Money5Time);
    io("ShowFreeBonusTime", p.ShowFreeBonusTime);
    io("FreeGetCoinTime", p.FreeGetCoinTime);
    io("FreeGetCoinNum", p.FreeGetCoinNum);
    io("LastFreeUpgrade", p.LastFreeUpgrade);
    io("SpinFreeTime", p.SpinFreeTime);
    io("m_iPlayerLv", p.m_iPlayerLv);
    io("iPlayerExp", p.iPlayerExp);
    io("isShowAirDrop", p.isShowAirDrop);
    io("isAppraise", p.isAppraise);
    io("fMaxHistorySpeed", p.fMaxHistorySpeed);
    io("fLastSpeed", p.fLastSpeed);
    io("iCurEndlessNum", p.iCurEndlessNum);
    io("m_iMaxEndlessDistance", p.m_iMaxEndlessDistance);
    io("NewLastFreeUpgrade", p.NewLastFreeUpgrade);
    io("LastRequestMapLevelRankDataTime", p.LastRequestMapLevelRankDataTime);
    io("LastRequestEndLessRankDataTime", p.LastRequestEndLessRankDataTime);
    io("m_RankDataDic", p.m_RankDataDic);
    io("sPlayerName", p.sPlayerName);
    io("sPlayerID", p.sPlayerID);
    io("iAdCoin", p.iAdCoin);
    io("join_count", p.join_count);
    io("iMatchMapLevel", p.iMatchMapLevel);
    io("IsCompleteTrashGuide", p.IsCompleteTrashGuide);
    io("MultiMapFailCount", p.MultiMapFailCount);
    io("IsShowGuideMatchFightPanel", p.IsShowGuideMatchFightPanel);
    io("CarModelUseId", p.CarModelUseId);
    io("m_CarModelDataDic", p.m_CarModelDataDic);
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// ---- writing ----
//
// Integers and enumerations as numbers, floats as the double of their exact value (non-finite
// ones as null), money as decimal text, date-times as ticks, arrays and lists as arrays, int-keyed
// maps as [[key, value], ...], an absent optional as null, records as objects.
class Writer {
public:
    explicit Writer(JsonOut& out) : m_out(out) {}

    template <class T>
    void operator()(const char* name, const T& v) {
        m_out.Key(name);
        Value(v);
    }
    template <class T>
    void Nullable(const char* name, const T& v) {
        (*this)(name, v);
    }

private:
    template <class T>
    void Value(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            m_out.Bool(v);
        } else if constexpr (std::is_same_v<T, float>) {
            m_out.Float(v);
        } else if constexpr (std::is_same_v<T, double>) {
            m_out.Real(v);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            m_out.Int(std::int64_t(v));
        } else if constexpr (std::is_same_v<T, std::string>) {
            m_out.Text(v);
        } else if constexpr (std::is_same_v<T, Decimal>) {
            m_out.Text(v.ToString());
        } else if constexpr (std::is_same_v<T, eng::DateTime>) {
            m_out.Int(v.Ticks());
        } else if constexpr (IsOptional<T>::value) {
            if (v)
                Value(*v);
            else
                m_out.Null();
        } else if constexpr (IsArray<T>::value || IsVector<T>::value) {
            m_out.OpenArray();
            for (const auto& e : v) Value(e);
            m_out.CloseArray();
        } else if constexpr (IsMap<T>::value) {
            m_out.OpenArray();
            for (const auto& [key, e] : v) {
                m_out.OpenArray();
                Value(key);
                Value(e);
                m_out.CloseArray();
            }
            m_out.CloseArray();
        } else {
            static_assert(SavedRecord<T>, "a saved member of a type without a field list");
            m_out.Open();
            Describe(*this, v);
            m_out.Close();
        }
    }

    JsonOut& m_out;
};

// ---- reading ----
//
// The reverse of Writer. Only a document that is not a player state at all is refused (see
// FromJson); inside one, a value that cannot be taken never costs the rest of the save:
// - a value of the wrong kind, an enumeration outside its saved values, a malformed money text or
//   a date-time outside the calendar leaves its field (or its array entry) at the default;
// - an entry of a list or map that cannot be taken is left out, and of a repeated map key the
//   first entry is kept;
// - an array of another length is cut or padded with the defaults;
// - an integer outside its type is held at the type's limit; a money amount below 0 reads as 0
//   and one beyond the largest amount as the largest.
// Each such change is noted. A field the document lacks keeps its default; a float or double
// saved as null (it was not finite) keeps its default as well.
class Reader {
public:
    Reader(const Json& object, std::string where, LoadNotes& notes)
        : m_object(object), m_where(std::move(where)), m_notes(notes) {}

    template <class T>
    void operator()(const char* name, T& v) {
        if (const Json* f = Field(m_object, name)) Take(*f, Path(name), v);
    }
    template <class T>
    void Nullable(const char* name, T& v) {
        if (const Json* f = Field(m_object, name); f && !f->is_null()) Take(*f, Path(name), v);
    }

private:
    std::string Path(const char* name) const { return m_where.empty() ? name : m_where + "." + name; }

    // Reads `j` into `v`; false (noted) when it cannot be taken, `v` then being unchanged: every
    // branch of Value converts completely before it assigns.
    template <class T>
    bool Take(const Json& j, const std::string& where, T& v, const char* otherwise = "the default is kept") {
        try {
            Value(j, where, v);
            return true;
        } catch (const ReadError& e) {
            m_notes.Add(std::string(e.what()) + "; " + otherwise);
            return false;
        }
    }

    template <class T>
    void Value(const Json& j, const std::string& where, T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v = ReadBool(j, where);
        } else if constexpr (std::is_same_v<T, float>) {
            v = ReadFloat(j, where, v);
        } else if constexpr (std::is_same_v<T, double>) {
            v = ReadDouble(j, where, v);
        } else if constexpr (std::is_enum_v<T>) {
            v = static_cast<T>(ReadInteger(j, where, EnumRange<T>::kLo, EnumRange<T>::kHi));
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) < 8 || std::is_signed_v<T>);
            v = T(Clamped(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = ReadString(j, where);
        } else if constexpr (std::is_same_v<T, Decimal>) {
            v = Money(j, where);
        } else if constexpr (std::is_same_v<T, eng::DateTime>) {
            v = ReadDate(j, where);
        } else if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                v.reset();
            } else {
                typename T::value_type x{};
                Value(j, where, x);
                v = std::move(x);
            }
        } else if constexpr (IsArray<T>::value) {
            ReadArray(j, where);
            if (j.size() != v.size())
                m_notes.Add(
                    where + ": holds " + std::to_string(j.size()) + " entries instead of " +
                    std::to_string(v.size()) +
                    (j.size() < v.size() ? "; the missing ones keep their defaults" : "; the rest is cut"));
            T list = v;
            for (size_t i = 0; i < std::min(v.size(), j.size()); ++i) Take(j[i], Index(where, i), list[i]);
            v = std::move(list);
        } else if constexpr (IsVector<T>::value) {
            ReadArray(j, where);
            T list;
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type x{};
                if (Take(j[i], Index(where, i), x, "the entry is left out")) list.push_back(std::move(x));
            }
            v = std::move(list);
        } else if constexpr (IsMap<T>::value) {
            ReadArray(j, where);
            T map;
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string at = Index(where, i);
                const Json& pair = j[i];
                if (!pair.is_array() || pair.size() != 2) {
                    m_notes.Add(at + ": not a [key, value] pair; the entry is left out");
                    continue;
                }
                typename T::key_type key{};
                typename T::mapped_type x{};
                if (!Take(pair[0], at + " key", key, "the entry is left out") ||
                    !Take(pair[1], at + " value", x, "the entry is left out"))
                    continue;
                if (!map.emplace(key, std::move(x)).second)
                    m_notes.Add(at + ": repeated key; the first entry is kept");
            }
            v = std::move(map);
        } else {
            static_assert(SavedRecord<T>, "a saved member of a type without a field list");
            ReadObject(j, where);
            T record{};  // fields the object lacks keep the record's defaults
            Reader fields(j, where, m_notes);
            Describe(fields, record);
            v = std::move(record);
        }
    }

    // An integer held in [lo, hi].
    std::int64_t Clamped(const Json& j, const std::string& where, std::int64_t lo, std::int64_t hi) {
        bool beyond = false;
        const std::int64_t x = IntegerOf(j, where, beyond);
        if (!beyond && x >= lo && x <= hi) return x;
        const std::int64_t held = !beyond && x < lo ? lo : hi;
        m_notes.Add(where + ": " + j.dump() + " is beyond its type; read as " + std::to_string(held));
        return held;
    }

    // A money amount held in [0, the largest amount].
    Decimal Money(const Json& j, const std::string& where) {
        if (!j.is_string()) Fail(where, "not a decimal text");
        const std::string& text = j.get_ref<const std::string&>();
        std::optional<Decimal> d = Decimal::TryParse(text);
        const int beyond = d ? 0 : BeyondDecimalSign(text);
        if (!d && beyond == 0) Fail(where, "\"" + text + "\" is not a decimal text");
        if (beyond > 0) {
            m_notes.Add(where + ": \"" + text + "\" is beyond the largest amount; read as " +
                        Decimal::Max().ToString());
            return Decimal::Max();
        }
        if (beyond < 0 || d->IsNegative()) {
            m_notes.Add(where + ": \"" + text + "\" is below 0; read as 0");
            return Decimal(0);
        }
        return *d;
    }

    static std::string Index(const std::string& where, size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

    const Json& m_object;
    std::string m_where;
    LoadNotes& m_notes;
};

}  // namespace

PlayerData::PlayerData() {
    const eng::DateTime now = GameTool::Now();
    everyDayTask = now;
    signInTime = now;
    SpinTimeStamp = now;
    _LastOffLineTime = now;
    _RankScoreTime = now.Ticks();
}

void PlayerData::SetTestMode(bool on) {
    Context::Of<TestModeState>().on.store(on);
}
bool PlayerData::TestMode() {
    const TestModeState* s = Context::FindOf<TestModeState>();
    return s && s->on.load();
}

void PlayerData::AddMoney(const Decimal& amount) {
    if (RefuseNegative("AddMoney", amount.IsNegative())) return;
    if (nOwnMoney >= Decimal::Max()) return;
    const Decimal before = nOwnMoney;
    const Decimal room = Decimal::Max() - nOwnMoney;
    Decimal added = amount;
    if (room < amount) {
        nOwnMoney = Decimal::Max();
        added = room;
    } else {
        nOwnMoney = Money::Add(nOwnMoney, amount);
    }
    const std::int64_t now = GameTool::Now().Ticks();
    // A clock set back counts as time gone by, so the balance shows again.
    if (now - _RankScoreTime >= kMoneyMessageTicks || now < _RankScoreTime) {
        _RankScoreTime = now;
        MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, before, added);
    }
}

void PlayerData::ConsumeMoney(const Decimal& amount) {
    if (RefuseNegative("ConsumeMoney", amount.IsNegative())) return;
    const Decimal before = nOwnMoney;
    nOwnMoney = Money::SubtractToZero(nOwnMoney, amount);
    MessageMgr::Send(MessageKeys::RefreshOwnMoneyText, before, -amount);
}

void PlayerData::AddDiamond(std::int32_t amount) {
    if (RefuseNegative("AddDiamond", amount < 0)) return;
    const std::int32_t before = iOwnDiamond;
    iOwnDiamond = SaturatingAdd(iOwnDiamond, amount);
    MessageMgr::Send(MessageKeys::RefreshDiamondText, before, amount);
}

void PlayerData::ConsumeDiamond(std::int32_t amount) {
    if (RefuseNegative("ConsumeDiamond", amount < 0)) return;
    const std::int32_t before = iOwnDiamond;
    iOwnDiamond = SubtractToZero(iOwnDiamond, amount);
    MessageMgr::Send(MessageKeys::RefreshDiamondText, before, -amount);
}

void PlayerData::AddAdCoin(std::int32_t amount) {
    if (RefuseNegative("AddAdCoin", amount < 0)) return;
    iAdCoin = SaturatingAdd(iAdCoin, amount);
    MessageMgr::Send(MessageKeys::RefreshAdCoinText);
}

void PlayerData::ConsumeAdCoin(std::int32_t amount) {
    if (RefuseNegative("ConsumeAdCoin", amount < 0)) return;
    iAdCoin = SubtractToZero(iAdCoin, amount);
    MessageMgr::Send(MessageKeys::RefreshAdCoinText);
}

bool PlayerData::HasAdCoin(std::int32_t amount) const {
    eng::Log::Info("AdCoin=" + std::to_string(iAdCoin) + "--consumeDB=" + std::to_string(amount));
    return iAdCoin >= amount;
}

bool PlayerData::HasDaiBi(const Decimal& amount) const {
    eng::Log::Info("ownDaiBi=" + iOwnDaiBi.ToString() + "--consumeDB=" + amount.ToString());
    return iOwnDaiBi >= amount;
}

void PlayerData::ConsumeDaiBi(const Decimal& amount) {
    if (RefuseNegative("ConsumeDaiBi", amount.IsNegative())) return;
    iOwnDaiBi = Money::SubtractToZero(iOwnDaiBi, amount);
}

void PlayerData::StartSpeedUp(std::int32_t seconds) {
    if (speedUp) {
        speedUp->mult = 2;
        speedUp->durationTime += float(seconds);
    } else {
        speedUp = SpeedUp(2, float(seconds));
    }
    MessageMgr::Send(MessageKeys::StartSpeedUp);
}

void PlayerData::AddAdvScore(std::int32_t score, const std::function<void()>& callback) {
    if (IMapLevel() >= GameConst::ShowAdvLevel && !TestMode() && !IsShowAds()) {
        AdvScore = SaturatingAdd(AdvScore, score);
        if (AdvScore > 9) AdvScore = 0;
    }
    if (callback) callback();
}

void PlayerData::SetIMapLevel(std::int32_t value) {
    iMapLevel = std::min(value, ConfKey::GetInt(ConfKey::RoadMax));
    MessageMgr::Send(MessageKeys::ChangeLevel);
}

void PlayerData::SetIMatchMapLevel(std::int32_t value) {
    iMatchMapLevel = std::min(value, ConfKey::GetInt(ConfKey::matchRoadMax));
    MessageMgr::Send(MessageKeys::ChangeMatchMapLevel);
}

std::map<RankType, RankServerData>& PlayerData::RankDataDic() {
    if (!m_RankDataDic) m_RankDataDic.emplace();
    return *m_RankDataDic;
}

std::map<std::int32_t, CarModelInfo>& PlayerData::CarModelDataDic() {
    if (!m_CarModelDataDic) m_CarModelDataDic.emplace();
    return *m_CarModelDataDic;
}

namespace {

// Holds `value` in [lo, hi], noting a change.
void Hold(std::int32_t& value, std::int32_t lo, std::int32_t hi, const std::string& what, LoadNotes& notes) {
    const std::int32_t held = std::clamp(value, lo, hi);
    if (held == value) return;
    notes.Add(what + " " + std::to_string(value) + " is outside [" + std::to_string(lo) + ", " +
              std::to_string(hi) + "]; set to " + std::to_string(held));
    value = held;
}

void NotNegative(std::int32_t& value, const std::string& what, LoadNotes& notes) {
    Hold(value, 0, std::numeric_limits<std::int32_t>::max(), what, notes);
}

// The counts of a loaded state are not negative. The limits that come from the tables follow in
// CheckAgainstTables, once the tables are there.
void HoldCountsInRange(PlayerData& p, LoadNotes& notes) {
    static constexpr std::pair<std::int32_t PlayerData::*, const char*> kCounts[] = {
        {&PlayerData::iOwnDiamond, "iOwnDiamond"},
        {&PlayerData::iAdCoin, "iAdCoin"},
        {&PlayerData::iPlayerExp, "iPlayerExp"},
        {&PlayerData::MapFailCount, "MapFailCount"},
        {&PlayerData::MultiMapFailCount, "MultiMapFailCount"},
        {&PlayerData::MapLevelComplete, "MapLevelComplete"},
        {&PlayerData::signInDays, "signInDays"},
        {&PlayerData::SpinRewardNum, "SpinRewardNum"},
        {&PlayerData::FreeGetCoinNum, "FreeGetCoinNum"},
        {&PlayerData::iCurEndlessNum, "iCurEndlessNum"},
        {&PlayerData::join_count, "join_count"},
        {&PlayerData::AdvScore, "AdvScore"},
    };
    for (const auto& [member, name] : kCounts) NotNegative(p.*member, name, notes);
    for (size_t i = 0; i < p.buyCarsNum.size(); ++i)
        NotNegative(p.buyCarsNum[i], "buyCarsNum[" + std::to_string(i) + "]", notes);
    for (auto& [id, count] : p.buyItemDic)
        NotNegative(count, "buyItemDic[" + std::to_string(id) + "]", notes);
}

// Runs one table's checks; a table that is missing, empty or malformed leaves its fields as they
// are (noted), so a table that failed to load never empties a garage.
template <class Rows, class Check>
void WithTable(const char* table, Rows rows, Check check, LoadNotes& notes) {
    try {
        const auto& list = rows();
        if (list.empty()) {
            notes.Add(std::string("the ") + table + " table is not loaded; its fields are not checked");
            return;
        }
        check(list);
    } catch (const TableFormatError& e) {
        notes.Add(std::string("the ") + table + " table cannot be read (" + e.what() +
                  "); its fields are not checked");
    }
}

// A limit from the "conf" table; 0 when it is missing, empty or malformed (the check is skipped).
std::int32_t ConfLimit(const char* key, LoadNotes& notes) {
    try {
        return ConfKey::GetInt(key);
    } catch (const TableFormatError& e) {
        notes.Add(std::string("conf ") + key + " cannot be read (" + e.what() + "); not checked");
        return 0;
    }
}

}  // namespace

void PlayerData::CheckAgainstTables() {
    LoadNotes notes;
    ConfigMgr& cfg = ConfigMgr::GetInstance();

    WithTable(
        "car", [&cfg]() -> const auto& { return cfg.GetCarList(); },
        [this, &notes](const std::vector<CarCfg>& cars) {
            std::set<std::int32_t> ids;
            for (const CarCfg& car : cars) ids.insert(car.ID);
            const std::int32_t first = *ids.begin();
            const std::int32_t last = *ids.rbegin();
            const auto known = [&ids](std::int32_t id) { return ids.count(id) != 0; };
            // A slot holds a car of the table, or nothing (0, or -1 once emptied in play).
            for (size_t i = 0; i < curItemCarId.size(); ++i) {
                std::int32_t& id = curItemCarId[i];
                if (id == 0 || id == -1 || known(id)) continue;
                notes.Add("garage slot " + std::to_string(i) + " holds car " + std::to_string(id) +
                          ", which the car table lacks; the slot is emptied");
                id = -1;
            }
            Hold(m_iMaxLockedCarId, first, last, "m_iMaxLockedCarId", notes);
            if (!known(iCurUsedCarId)) {
                const std::int32_t held = std::clamp(iCurUsedCarId, first, m_iMaxLockedCarId);
                notes.Add("iCurUsedCarId " + std::to_string(iCurUsedCarId) +
                          " is not a car of the table; set to " + std::to_string(held));
                iCurUsedCarId = held;
            }
            // A waiting box holds a car of the table, or -1 for the big box.
            if (CacheCarDataList) {
                std::erase_if(*CacheCarDataList, [&](const CacheCarData& box) {
                    if (box.carId == -1 || known(box.carId)) return false;
                    notes.Add("a waiting car box holds car " + std::to_string(box.carId) +
                              ", which the car table lacks; the box is left out");
                    return true;
                });
            }
        },
        notes);

    WithTable(
        "UserLevelData", [&cfg]() -> const auto& { return cfg.GetUserLevelList(); },
        [this, &notes](const std::vector<UserLevelCfg>& rows) {
            std::int32_t lo = rows.front().user_level, hi = lo, most = 0;
            for (const UserLevelCfg& row : rows) {
                lo = std::min(lo, row.user_level);
                hi = std::max(hi, row.user_level);
                most = std::max(most, row.level_up_exp);
            }
            Hold(m_iPlayerLv, lo, hi, "m_iPlayerLv", notes);
            // No level needs more experience than the table's largest step.
            Hold(iPlayerExp, 0, most, "iPlayerExp", notes);
        },
        notes);

    WithTable(
        "car_model", [&cfg]() -> const auto& { return cfg.GetCarModelList(); },
        [this, &notes](const std::vector<CarModelCfg>& models) {
            std::set<std::int32_t> ids;
            for (const CarModelCfg& m : models) ids.insert(m.id);
            if (CarModelUseId != 0 && !ids.count(CarModelUseId)) {
                notes.Add("CarModelUseId " + std::to_string(CarModelUseId) +
                          " is not a model of the table; set to 0");
                CarModelUseId = 0;
            }
            if (m_CarModelDataDic) {
                std::erase_if(*m_CarModelDataDic, [&](const auto& entry) {
                    if (ids.count(entry.first)) return false;
                    notes.Add("car model " + std::to_string(entry.first) + " is not in the table; left out");
                    return true;
                });
            }
        },
        notes);

    // The level limits the level setters apply.
    if (const std::int32_t roadMax = ConfLimit(ConfKey::RoadMax, notes); roadMax >= 1)
        Hold(iMapLevel, 1, roadMax, "iMapLevel", notes);
    if (const std::int32_t matchMax = ConfLimit(ConfKey::matchRoadMax, notes); matchMax >= 1)
        Hold(iMatchMapLevel, 1, matchMax, "iMatchMapLevel", notes);
    // The spins saved up stop at the largest number the recovery gives.
    if (const std::int32_t spins = ConfLimit(ConfKey::SPIN_MaxTimes, notes); spins >= 1)
        Hold(SpinRewardNum, 0, spins, "SpinRewardNum", notes);
    // The time to the next free spin is never more than one interval (nor below 0).
    if (const std::int32_t interval = ConfLimit(ConfKey::SPIN_MaxIntervalTimes, notes); interval >= 0) {
        const float held = SpinFreeTime >= 0 ? std::min(SpinFreeTime, float(interval)) : 0.0f;
        if (held != SpinFreeTime) {
            notes.Add("SpinFreeTime " + std::to_string(SpinFreeTime) + " is outside [0, " +
                      std::to_string(interval) + "]; set to " + std::to_string(held));
            SpinFreeTime = held;
        }
    }
    notes.Log();
}

void PlayerData::AfterLoad(const PlayerDataHooks& hooks) {
    if (iGuideId == GuideId::Guide02) iGuideId = GuideId::Guide01;
    // A car already standing there (merged while at the first step) is kept.
    if (iGuideId == GuideId::Guide01 && curItemCarId[0] <= 0) curItemCarId[0] = 1;
    if (hooks.initGuide) hooks.initGuide(iGuideId);
    if (iMatchMapLevel == 0) SetIMatchMapLevel(1);
}

void PlayerData::Save() const {
    SaveTool::SaveAsync(*this);
}

nlohmann::ordered_json PlayerData::ToJson() const {
    return nlohmann::ordered_json::parse(SaveText());
}

std::string PlayerData::SaveText() const {
    std::string out;
    out.reserve(4096);
    JsonOut w(out);
    w.Open();
    w.Key("type");
    w.Text(kSaveTypeName);
    w.Key("version");
    w.Int(kFormatVersion);
    Writer fields(w);
    Describe(fields, *this);
    w.Close();
    return out;
}

bool PlayerData::LoadText(std::string_view text, PlayerData& out, std::string& error) {
    Json doc;
    std::string why;
    if (!eng::ParseJson(text, doc, why)) {
        error = "not a JSON document (damaged or cut short): " + why;
        return false;
    }
    return FromJson(doc, out, error);
}

bool PlayerData::FromJson(const Json& doc, PlayerData& out, std::string& error) {
    try {
        if (!doc.is_object()) Fail("document", "not an object");
        const Json* type = Field(doc, "type");
        if (!type || !type->is_string() || type->get_ref<const std::string&>() != kSaveTypeName)
            Fail("type", std::string("the document is not a ") + kSaveTypeName);
        const Json* version = Field(doc, "version");
        if (!version) Fail("version", "missing");
        const std::int64_t v = ReadInteger(*version, "version", 1, std::numeric_limits<std::int32_t>::max());
        if (v > kFormatVersion) Fail("version", "format " + std::to_string(v) + " is newer than this game's");

        PlayerData p;  // fields the document lacks keep these defaults
        LoadNotes notes;
        Reader fields(doc, "", notes);
        Describe(fields, p);
        HoldCountsInRange(p, notes);
        notes.Log();
        out = std::move(p);
        return true;
    } catch (const ReadError& e) {
        error = e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}
