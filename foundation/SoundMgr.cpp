// The sound pool (see SoundMgr.h).
#include "foundation/SoundMgr.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/Singleton.h"
#include "foundation/TableSource.h"

namespace {

// Logged for a "sound" row whose clip the package lacks, as the other loaders log theirs.
constexpr const char* kSoundMissing = "声音不存在:";

// The loaded clips of the game context.
struct SoundDictState {
    // A type that was never loaded has no entry, while a type whose clip failed to load has a null
    // one; ClipOf answers null for both.
    std::map<SoundType, std::shared_ptr<const eng::AudioClip>> m_SoundDict;
};
std::map<SoundType, std::shared_ptr<const eng::AudioClip>>& SoundDict() {
    return Context::Of<SoundDictState>().m_SoundDict;
}

// A spatial blend of 0 makes the source fully 2D, so its loudness does not depend on distance. The
// pointer comes back so that the call can wrap AddComponent.
eng::AudioSource* Prepare2D(eng::AudioSource* s) {
    s->SetSpatialBlend(0.0f);
    return s;
}

}  // namespace

SoundMgr& SoundMgr::Instance() {
    return Singleton<SoundMgr>::Instance();
}

void SoundMgr::ResetForTests() {
    Singleton<SoundMgr>::Reset();
    // The clips live in their own context state, not in the instance, so dropping the instance
    // alone would leave them loaded.
    SoundDict().clear();
}

std::shared_ptr<const eng::AudioClip> SoundMgr::ClipOf(SoundType type) {
    auto& dict = SoundDict();
    auto it = dict.find(type);
    // The lookup uses find, not operator[], so asking for an unknown type adds no empty entry.
    return it == dict.end() ? nullptr : it->second;
}

void SoundMgr::SetClip(SoundType type, std::shared_ptr<const eng::AudioClip> clip) {
    SoundDict()[type] = std::move(clip);
}

bool SoundMgr::SoundOn() {
    // Before the player state exists the new-game setting (sound on) applies.
    const auto& on = TableSource::Get().soundOn;
    return !on || on();
}

void SoundMgr::Init(eng::GameObject* parent) {
    eng::GameObject* bg = eng::GameObject::Create(cfg_BGMusicName, parent);
    bg->GetTransform().SetLocalPosition(glm::vec3(0));
    m_BGMusic = Prepare2D(bg->AddComponent<eng::AudioSource>());
    m_BGMusic->SetLoop(true);

    eng::GameObject* so = eng::GameObject::Create(cfg_SoundMusicName, parent);
    so->GetTransform().SetLocalPosition(glm::vec3(0));
    m_SourceObj = so;
    // A second Init starts a new pool: without the clear, the references from the earlier call
    // would stay in front of the ten new ones.
    SourceList.clear();
    for (int i = 0; i < cfg_initSoundSourceNum; ++i)
        SourceList.emplace_back(Prepare2D(so->AddComponent<eng::AudioSource>()));
}

eng::Routine SoundMgr::PreloadSounds(std::function<void()> onRow) {
    const auto& list = TableSource::Get().sounds;
    std::vector<std::pair<SoundType, std::string>> rows;
    // The rows are the coroutine's own copy, so a change of the table source during the waits
    // below does not disturb the loop.
    if (list) rows = list();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto clip = eng::Resources::LoadAudioClip("Sound/" + rows[i].second);
        if (!clip) eng::Log::Error(std::string(kSoundMissing) + rows[i].second);
        // A null clip is stored too, and when two rows name the same type the later row wins.
        SetClip(rows[i].first, std::move(clip));
        // The wait follows failed rows as well, so 20 rows take at least about 2 seconds.
        co_await eng::WaitSeconds{0.1f};
        if (onRow) onRow();
    }
}

void SoundMgr::Play(SoundType type, bool loop, float pitch) {
    if (!SoundOn()) return;
    auto clip = ClipOf(type);
    if (!clip) return;
    eng::AudioSource* source = nullptr;
    for (auto& s : SourceList)
        if (s && !s->IsPlaying()) {
            source = s.Get();
            break;
        }
    if (!source) {
        eng::GameObject* host = m_SourceObj.Get();
        if (!host) return;  // the sources went with their scene
        source = Prepare2D(host->AddComponent<eng::AudioSource>());
        SourceList.emplace_back(source);
    }
    m_Source = source;
    // A reused source still carries the loop and pitch of its last sound, so everything is set
    // again before Play.
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->SetSpatialBlend(0.0f);
    source->Play();
}

void SoundMgr::Stop(SoundType type) {
    auto clip = ClipOf(type);
    if (!clip) return;
    // The match is by clip pointer, so a source is found only while the map still holds the clip
    // it was started with. One call stops one source: a sound playing three times over needs three
    // calls.
    for (auto& s : SourceList)
        if (s && s->Clip() == clip && s->IsPlaying()) {
            s->Stop();
            return;
        }
}

void SoundMgr::SetVolume(float volume) {
    if (m_BGMusic) m_BGMusic->SetVolume(volume);
    for (auto& s : SourceList)
        if (s) s->SetVolume(volume);
}

void SoundMgr::PlayBG(SoundType type) {
    // The setting is checked only at the start; music that is already playing goes on until
    // StopBG.
    if (!SoundOn() || !m_BGMusic) return;
    auto clip = ClipOf(type);
    if (!clip) return;
    m_BGMusic->SetClip(clip);
    m_BGMusic->Play();
}

void SoundMgr::StopAll() {
    // This covers the pool only; the music source is stopped by StopBG.
    for (auto& s : SourceList)
        if (s) s->Stop();
}

void SoundMgr::StopBG() {
    if (m_BGMusic) m_BGMusic->Stop();
}
