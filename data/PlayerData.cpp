// The player state's operations and its save document (see PlayerData.h).
#include "data/PlayerData.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "data/ConfKey.h"
#include "data/GameConst.h"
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

// ---- writing ----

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

    template <class T>
    void Field(std::string_view k, const T& v) {
        Key(k);
        if constexpr (std::is_same_v<T, bool>)
            Bool(v);
        else if constexpr (std::is_same_v<T, float>)
            Float(v);
        else if constexpr (std::is_same_v<T, double>)
            Real(v);
        else if constexpr (std::is_integral_v<T>)
            Int(std::int64_t(v));
        else if constexpr (std::is_enum_v<T>)
            Int(std::int64_t(v));
        else
            Text(v);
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

void WriteTask(JsonOut& w, const TaskProgressInfo& t) {
    w.Open();
    w.Field("taskID", t.taskID);
    w.Field("taskType", t.taskType);
    w.Field("taskSubType", t.taskSubType);
    w.Field("condition", t.condition);
    w.Field("targetNum", t.targetNum);
    w.Field("currentNum", t.currentNum);
    w.Field("receiveNum", t.receiveNum);
    w.Field("IsGet", t.IsGet);
    w.Close();
}

void WriteRank(JsonOut& w, const RankServerData& r) {
    w.Open();
    w.Key("result");
    w.Open();
    w.Field("gameID", r.result.gameID);
    w.Key("ranks");
    w.OpenArray();
    for (const auto& s : r.result.ranks) {
        w.Open();
        w.Field("name", s.name);
        w.Field("score", s.score);
        w.Field("sort", s.sort);
        w.Close();
    }
    w.CloseArray();
    w.Field("mySort", r.result.mySort);
    w.Field("type", r.result.type);
    w.Field("playerID", r.result.playerID);
    w.Field("STATE", r.result.STATE);
    w.Field("RankDesc", r.result.RankDesc);
    w.Close();
    w.Field("response", r.response);
    w.Field("desc", r.desc);
    w.Close();
}

template <size_t N>
void WriteInts(JsonOut& w, std::string_view key, const std::array<std::int32_t, N>& a) {
    w.Key(key);
    w.OpenArray();
    for (auto v : a) w.Int(v);
    w.CloseArray();
}

// ---- reading ----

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

std::int64_t ReadInteger(const Json& v, const std::string& where, std::int64_t lo, std::int64_t hi) {
    std::int64_t x = 0;
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) Fail(where, "out of range");
        x = std::int64_t(u);
    } else if (v.is_number_integer()) {
        x = v.get<std::int64_t>();
    } else {
        Fail(where, "not an integer");
    }
    if (x < lo || x > hi) Fail(where, "value " + std::to_string(x) + " out of range");
    return x;
}

std::int32_t ReadInt32(const Json& v, const std::string& where) {
    return std::int32_t(ReadInteger(v, where, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()));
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

Decimal ReadMoney(const Json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "not a decimal text");
    auto d = Decimal::TryParse(v.get_ref<const std::string&>());
    if (!d) Fail(where, "not a decimal text");
    if (d->IsNegative()) Fail(where, "negative amount");
    return *d;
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

template <class E>
E ReadEnum(const Json& v, const std::string& where, int lo, int hi) {
    return static_cast<E>(ReadInteger(v, where, lo, hi));
}

template <size_t N>
void ReadIntArray(const Json& v, const std::string& where, std::array<std::int32_t, N>& out) {
    ReadArray(v, where);
    if (v.size() != N)
        Fail(where, "holds " + std::to_string(v.size()) + " entries instead of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) out[i] = ReadInt32(v[i], where + "[" + std::to_string(i) + "]");
}

// An int-keyed map written as [[key, value], ...]; a repeated key is a failure.
template <class K, class V, class KeyFn, class ValueFn>
void ReadPairs(const Json& v, const std::string& where, std::map<K, V>& out, KeyFn readKey,
               ValueFn readValue) {
    ReadArray(v, where);
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& pair = v[i];
        if (!pair.is_array() || pair.size() != 2) Fail(at, "not a [key, value] pair");
        K key = readKey(pair[0], at + " key");
        if (!out.emplace(key, readValue(pair[1], at + " value")).second) Fail(at, "repeated key");
    }
}

TaskProgressInfo ReadTask(const Json& v, const std::string& where) {
    ReadObject(v, where);
    TaskProgressInfo t;
    if (auto* f = Field(v, "taskID")) t.taskID = ReadInt32(*f, where + ".taskID");
    if (auto* f = Field(v, "taskType")) t.taskType = ReadInt32(*f, where + ".taskType");
    if (auto* f = Field(v, "taskSubType")) t.taskSubType = ReadInt32(*f, where + ".taskSubType");
    if (auto* f = Field(v, "condition")) t.condition = ReadInt32(*f, where + ".condition");
    if (auto* f = Field(v, "targetNum")) t.targetNum = ReadInt32(*f, where + ".targetNum");
    if (auto* f = Field(v, "currentNum")) t.currentNum = ReadInt32(*f, where + ".currentNum");
    if (auto* f = Field(v, "receiveNum")) t.receiveNum = ReadInt32(*f, where + ".receiveNum");
    if (auto* f = Field(v, "IsGet")) t.IsGet = ReadBool(*f, where + ".IsGet");
    return t;
}

RankServerData ReadRank(const Json& v, const std::string& where) {
    ReadObject(v, where);
    RankServerData r;
    if (auto* f = Field(v, "response")) r.response = ReadString(*f, where + ".response");
    if (auto* f = Field(v, "desc")) r.desc = ReadString(*f, where + ".desc");
    if (auto* res = Field(v, "result"); res && !res->is_null()) {
        const std::string w = where + ".result";
        ReadObject(*res, w);
        RankResultData& d = r.result;
        if (auto* f = Field(*res, "gameID")) d.gameID = ReadString(*f, w + ".gameID");
        if (auto* f = Field(*res, "mySort")) d.mySort = ReadInt32(*f, w + ".mySort");
        if (auto* f = Field(*res, "type")) d.type = ReadInt32(*f, w + ".type");
        if (auto* f = Field(*res, "playerID")) d.playerID = ReadString(*f, w + ".playerID");
        if (auto* f = Field(*res, "STATE")) d.STATE = ReadString(*f, w + ".STATE");
        if (auto* f = Field(*res, "RankDesc")) d.RankDesc = ReadString(*f, w + ".RankDesc");
        if (auto* f = Field(*res, "ranks")) {
            ReadArray(*f, w + ".ranks");
            for (size_t i = 0; i < f->size(); ++i) {
                const std::string at = w + ".ranks[" + std::to_string(i) + "]";
                const Json& e = ReadObject((*f)[i], at);
                RankScoreData s;
                if (auto* g = Field(e, "name")) s.name = ReadString(*g, at + ".name");
                if (auto* g = Field(e, "score")) s.score = ReadDouble(*g, at + ".score", s.score);
                if (auto* g = Field(e, "sort")) s.sort = ReadInt32(*g, at + ".sort");
                d.ranks.push_back(std::move(s));
            }
        }
    }
    return r;
}

CarModelInfo ReadCarModel(const Json& v, const std::string& where) {
    ReadObject(v, where);
    CarModelInfo m;
    if (auto* f = Field(v, "ID")) m.ID = ReadInt32(*f, where + ".ID");
    if (auto* f = Field(v, "Level")) m.Level = ReadInt32(*f, where + ".Level");
    if (auto* f = Field(v, "VideoNum")) m.VideoNum = ReadInt32(*f, where + ".VideoNum");
    return m;
}

CacheCarData ReadCacheCar(const Json& v, const std::string& where) {
    ReadObject(v, where);
    CacheCarData c;
    if (auto* f = Field(v, "carId")) c.carId = ReadInt32(*f, where + ".carId");
    if (auto* f = Field(v, "BoxType")) c.BoxType = ReadEnum<CarBoxType>(*f, where + ".BoxType", 0, 4);
    if (auto* f = Field(v, "IsOpen")) c.IsOpen = ReadBool(*f, where + ".IsOpen");
    return c;
}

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

void PlayerData::AfterLoad() {
    if (iGuideId == GuideId::Guide01) curItemCarId[0] = 1;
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
    w.Field("type", std::string_view(kSaveTypeName));
    w.Field("version", kFormatVersion);
    w.Field("nOwnMoney", nOwnMoney.ToString());
    w.Field("iOwnDiamond", iOwnDiamond);
    w.Field("iOwnDaiBi", iOwnDaiBi.ToString());
    w.Field("iCurUsedCarId", iCurUsedCarId);
    w.Field("m_iMaxLockedCarId", m_iMaxLockedCarId);
    w.Field("iMapLevel", iMapLevel);
    w.Field("iGuideId", iGuideId);
    w.Field("MapFailCount", MapFailCount);
    WriteInts(w, "curItemCarId", curItemCarId);
    WriteInts(w, "buyCarsNum", buyCarsNum);
    w.Key("buyItemDic");
    w.OpenArray();
    for (const auto& [k, v] : buyItemDic) {
        w.OpenArray();
        w.Int(k);
        w.Int(v);
        w.CloseArray();
    }
    w.CloseArray();
    w.Key("TaskInfoDic");
    w.OpenArray();
    for (const auto& [k, v] : TaskInfoDic) {
        w.OpenArray();
        w.Int(k);
        WriteTask(w, v);
        w.CloseArray();
    }
    w.CloseArray();
    w.Field("everyDayTask", everyDayTask.Ticks());
    w.Field("signInTime", signInTime.Ticks());
    w.Field("signInDays", signInDays);
    w.Field("SpinRewardNum", SpinRewardNum);
    w.Field("SpinTimeStamp", SpinTimeStamp.Ticks());
    w.Key("speedUp");
    if (speedUp) {
        w.Open();
        w.Field("mult", speedUp->mult);
        w.Field("durationTime", speedUp->durationTime);
        w.Close();
    } else {
        w.Null();
    }
    w.Key("CacheCarDataList");
    if (CacheCarDataList) {
        w.OpenArray();
        for (const auto& c : *CacheCarDataList) {
            w.Open();
            w.Field("carId", c.carId);
            w.Field("BoxType", c.BoxType);
            w.Field("IsOpen", c.IsOpen);
            w.Close();
        }
        w.CloseArray();
    } else {
        w.Null();
    }
    w.Field("curLanguage", curLanguage);
    w.Field("AdvScore", AdvScore);
    w.Field("MapLevelComplete", MapLevelComplete);
    w.Field("_LastOffLineTime", _LastOffLineTime.Ticks());
    w.Field("_RankScoreTime", _RankScoreTime);
    w.Field("SettingFlag", int(SettingFlag));
    w.Field("fFreeGetCarTime", fFreeGetCarTime);
    w.Field("FreeBonusTime", FreeBonusTime);
    w.Field("Money5Time", Money5Time);
    w.Field("ShowFreeBonusTime", ShowFreeBonusTime);
    w.Field("FreeGetCoinTime", FreeGetCoinTime);
    w.Field("FreeGetCoinNum", FreeGetCoinNum);
    w.Field("LastFreeUpgrade", LastFreeUpgrade);
    w.Field("SpinFreeTime", SpinFreeTime);
    w.Field("m_iPlayerLv", m_iPlayerLv);
    w.Field("iPlayerExp", iPlayerExp);
    w.Field("isShowAirDrop", isShowAirDrop);
    w.Field("isAppraise", isAppraise);
    w.Field("fMaxHistorySpeed", fMaxHistorySpeed);
    w.Field("fLastSpeed", fLastSpeed);
    w.Field("iCurEndlessNum", iCurEndlessNum);
    w.Field("m_iMaxEndlessDistance", m_iMaxEndlessDistance);
    w.Field("NewLastFreeUpgrade", NewLastFreeUpgrade);
    w.Field("LastRequestMapLevelRankDataTime", LastRequestMapLevelRankDataTime);
    w.Field("LastRequestEndLessRankDataTime", LastRequestEndLessRankDataTime);
    w.Key("m_RankDataDic");
    if (m_RankDataDic) {
        w.OpenArray();
        for (const auto& [k, v] : *m_RankDataDic) {
            w.OpenArray();
            w.Int(int(k));
            WriteRank(w, v);
            w.CloseArray();
        }
        w.CloseArray();
    } else {
        w.Null();
    }
    w.Field("sPlayerName", sPlayerName);
    w.Field("sPlayerID", sPlayerID);
    w.Field("iAdCoin", iAdCoin);
    w.Field("join_count", join_count);
    w.Field("iMatchMapLevel", iMatchMapLevel);
    w.Field("IsCompleteTrashGuide", IsCompleteTrashGuide);
    w.Field("MultiMapFailCount", MultiMapFailCount);
    w.Field("IsShowGuideMatchFightPanel", IsShowGuideMatchFightPanel);
    w.Field("CarModelUseId", CarModelUseId);
    w.Key("m_CarModelDataDic");
    if (m_CarModelDataDic) {
        w.OpenArray();
        for (const auto& [k, v] : *m_CarModelDataDic) {
            w.OpenArray();
            w.Int(k);
            w.Open();
            w.Field("ID", v.ID);
            w.Field("Level", v.Level);
            w.Field("VideoNum", v.VideoNum);
            w.Close();
            w.CloseArray();
        }
        w.CloseArray();
    } else {
        w.Null();
    }
    w.Close();
    return out;
}

bool PlayerData::LoadText(std::string_view text, PlayerData& out, std::string& error) {
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document (damaged or cut short)";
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
        auto int32 = [&](const char* name, std::int32_t& field) {
            if (auto* f = Field(doc, name)) field = ReadInt32(*f, name);
        };
        auto int64 = [&](const char* name, std::int64_t& field) {
            if (auto* f = Field(doc, name))
                field = ReadInteger(*f, name, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
        };
        auto real = [&](const char* name, float& field) {
            if (auto* f = Field(doc, name)) field = ReadFloat(*f, name, field);
        };
        auto flag = [&](const char* name, bool& field) {
            if (auto* f = Field(doc, name)) field = ReadBool(*f, name);
        };
        auto money = [&](const char* name, Decimal& field) {
            if (auto* f = Field(doc, name)) field = ReadMoney(*f, name);
        };
        auto date = [&](const char* name, eng::DateTime& field) {
            if (auto* f = Field(doc, name)) field = ReadDate(*f, name);
        };
        auto text = [&](const char* name, std::string& field) {
            if (auto* f = Field(doc, name)) field = ReadString(*f, name);
        };

        money("nOwnMoney", p.nOwnMoney);
        int32("iOwnDiamond", p.iOwnDiamond);
        money("iOwnDaiBi", p.iOwnDaiBi);
        int32("iCurUsedCarId", p.iCurUsedCarId);
        int32("m_iMaxLockedCarId", p.m_iMaxLockedCarId);
        int32("iMapLevel", p.iMapLevel);
        if (auto* f = Field(doc, "iGuideId")) p.iGuideId = ReadEnum<GuideId>(*f, "iGuideId", 0, 9);
        int32("MapFailCount", p.MapFailCount);
        if (auto* f = Field(doc, "curItemCarId")) ReadIntArray(*f, "curItemCarId", p.curItemCarId);
        if (auto* f = Field(doc, "buyCarsNum")) ReadIntArray(*f, "buyCarsNum", p.buyCarsNum);
        if (auto* f = Field(doc, "buyItemDic"))
            ReadPairs(*f, "buyItemDic", p.buyItemDic, ReadInt32, ReadInt32);
        if (auto* f = Field(doc, "TaskInfoDic"))
            ReadPairs(*f, "TaskInfoDic", p.TaskInfoDic, ReadInt32, ReadTask);
        date("everyDayTask", p.everyDayTask);
        date("signInTime", p.signInTime);
        int32("signInDays", p.signInDays);
        int32("SpinRewardNum", p.SpinRewardNum);
        date("SpinTimeStamp", p.SpinTimeStamp);
        if (auto* f = Field(doc, "speedUp")) {
            if (f->is_null()) {
                p.speedUp.reset();
            } else {
                ReadObject(*f, "speedUp");
                SpeedUp s;
                if (auto* g = Field(*f, "mult")) s.mult = ReadInt32(*g, "speedUp.mult");
                if (auto* g = Field(*f, "durationTime"))
                    s.durationTime = ReadFloat(*g, "speedUp.durationTime", 0);
                p.speedUp = s;
            }
        }
        if (auto* f = Field(doc, "CacheCarDataList"); f && !f->is_null()) {
            ReadArray(*f, "CacheCarDataList");
            std::vector<CacheCarData> list;
            for (size_t i = 0; i < f->size(); ++i)
                list.push_back(ReadCacheCar((*f)[i], "CacheCarDataList[" + std::to_string(i) + "]"));
            p.CacheCarDataList = std::move(list);
        }
        if (auto* f = Field(doc, "curLanguage"))
            p.curLanguage = ReadEnum<LanguageType>(*f, "curLanguage", 0, 3);
        int32("AdvScore", p.AdvScore);
        int32("MapLevelComplete", p.MapLevelComplete);
        date("_LastOffLineTime", p._LastOffLineTime);
        int64("_RankScoreTime", p._RankScoreTime);
        if (auto* f = Field(doc, "SettingFlag"))
            p.SettingFlag = std::uint8_t(ReadInteger(*f, "SettingFlag", 0, 255));
        real("fFreeGetCarTime", p.fFreeGetCarTime);
        real("FreeBonusTime", p.FreeBonusTime);
        real("Money5Time", p.Money5Time);
        real("ShowFreeBonusTime", p.ShowFreeBonusTime);
        int32("FreeGetCoinTime", p.FreeGetCoinTime);
        int32("FreeGetCoinNum", p.FreeGetCoinNum);
        real("LastFreeUpgrade", p.LastFreeUpgrade);
        real("SpinFreeTime", p.SpinFreeTime);
        int32("m_iPlayerLv", p.m_iPlayerLv);
        int32("iPlayerExp", p.iPlayerExp);
        flag("isShowAirDrop", p.isShowAirDrop);
        flag("isAppraise", p.isAppraise);
        real("fMaxHistorySpeed", p.fMaxHistorySpeed);
        real("fLastSpeed", p.fLastSpeed);
        int32("iCurEndlessNum", p.iCurEndlessNum);
        real("m_iMaxEndlessDistance", p.m_iMaxEndlessDistance);
        int64("NewLastFreeUpgrade", p.NewLastFreeUpgrade);
        int64("LastRequestMapLevelRankDataTime", p.LastRequestMapLevelRankDataTime);
        int64("LastRequestEndLessRankDataTime", p.LastRequestEndLessRankDataTime);
        if (auto* f = Field(doc, "m_RankDataDic"); f && !f->is_null()) {
            std::map<RankType, RankServerData> ranks;
            ReadPairs(
                *f, "m_RankDataDic", ranks,
                [](const Json& k, const std::string& w) { return ReadEnum<RankType>(k, w, 1, 2); }, ReadRank);
            p.m_RankDataDic = std::move(ranks);
        }
        text("sPlayerName", p.sPlayerName);
        text("sPlayerID", p.sPlayerID);
        int32("iAdCoin", p.iAdCoin);
        int32("join_count", p.join_count);
        int32("iMatchMapLevel", p.iMatchMapLevel);
        flag("IsCompleteTrashGuide", p.IsCompleteTrashGuide);
        int32("MultiMapFailCount", p.MultiMapFailCount);
        flag("IsShowGuideMatchFightPanel", p.IsShowGuideMatchFightPanel);
        int32("CarModelUseId", p.CarModelUseId);
        if (auto* f = Field(doc, "m_CarModelDataDic"); f && !f->is_null()) {
            std::map<std::int32_t, CarModelInfo> models;
            ReadPairs(*f, "m_CarModelDataDic", models, ReadInt32, ReadCarModel);
            p.m_CarModelDataDic = std::move(models);
        }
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
