// A sound emitter on a scene object: a clip by resource path, loop, pitch, volume, 2D/3D blend.
// IsPlaying stays true until a non-looping clip's length (divided by the pitch) has passed on
// the runtime's real clock, whatever the mixer does.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/res/Resources.h"

namespace eng {

class AudioSource : public Component {
public:
    // The clip by resource path ("Sound/umenucl01"); empty clears it. Returns false (clip
    // cleared, warning logged) when the path names no WAV.
    bool SetClip(const std::string& path);
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    const std::string& ClipPath() const { return m_clipPath; }

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    // 0 = 2D (no attenuation), 1 = fully 3D. Stored for the back end; the silent mixer ignores it.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = blend; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from the beginning (restarting it when already playing). Nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since the last Play, on the runtime's real clock.
    double PlayingTime() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

private:
    double Now() const;
    float EffectiveVolume() const;

    std::string m_clipPath;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop = false;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    float m_spatialBlend = 0.0f;
    bool m_playOnAwake = false;
    bool m_mute = false;

    bool m_playing = false;
    double m_startTime = 0;
    int m_channel = 0;
};

void RegisterAudioComponents();

}  // namespace eng
