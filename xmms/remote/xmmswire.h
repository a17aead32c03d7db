#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The framing and argument encoding shared by the remote calls and the engine.
namespace xmmswire {

constexpr std::uint8_t version = 1;
constexpr std::uint32_t maxFrame = 1u << 20;
constexpr int engineVersion = 0x0100;

enum Op : std::uint8_t {
    GetVersion = 1, Quit,
    Play, Pause, Stop, PlaylistPrev, PlaylistNext, SetPlaylistPos, JumpToTime,
    IsPlaying, IsPaused, GetOutputTime, GetPlaylistPos, GetPlaylistLength,
    GetPlaylistTime, GetPlaylistTitle, GetPlaylistFile, GetInfo,
    IsShuffle, ToggleShuffle, IsRepeat, ToggleRepeat,
    GetMainVolume, SetMainVolume,
    IsEqActive, ToggleEqActive, GetEq, SetEq, GetEqPreamp, SetEqPreamp, GetEqBand, SetEqBand,
    PlaylistAddUrlString, PlaylistDelete, PlaylistClear,
    OpEnd
};

constexpr int eqBands = 10;

class Writer
{
public:
    Writer(Op op) { m_data.resize(4); m_data.push_back(char(version)); m_data.push_back(char(op)); }

    Writer& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
    Writer& f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    Writer& str(const char* s, std::size_t n)
    {
        u32(std::uint32_t(n));
        m_data.append(s, n);
        return *this;
    }
    Writer& str(const std::string& s) { return str(s.data(), s.size()); }

    // The whole frame, its length prefix filled in.
    const std::string& frame()
    {
        const std::uint32_t n = std::uint32_t(m_data.size() - 4);
        for (int i = 0; i < 4; ++i)
            m_data[i] = char((n >> (8 * i)) & 0xff);
        return m_data;
    }

private:
    Writer& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_data.push_back(char((v >> (8 * i)) & 0xff));
        return *this;
    }

    std::string m_data;
};

// Reads one frame's body; any read past its end clears ok() and yields 0.
class Reader
{
public:
    Reader() = default;
    Reader(const char* data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_size; }

    std::uint8_t u8()
    {
        if (!need(1))
            return 0;
        return std::uint8_t(m_data[m_pos++]);
    }
    std::int32_t i32() { return std::int32_t(u32()); }
    float f32()
    {
        const std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string str()
    {
        const std::uint32_t n = u32();
        if (!need(n))
            return std::string();
        std::string s(m_data + m_pos, n);
        m_pos += n;
        return s;
    }

private:
    bool need(std::size_t n)
    {
        if (m_ok && m_size - m_pos >= n)
            return true;
        m_ok = false;
        return false;
    }
    std::uint32_t u32()
    {
        if (!need(4))
            return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(std::uint8_t(m_data[m_pos + i])) << (8 * i);
        m_pos += 4;
        return v;
    }

    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Length of the frame whose 4-byte prefix is at p.
inline std::uint32_t frameLength(const char* p)
{
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
    return n;
}

// The session's socket path, or empty when no private folder is at hand.
// XDG_RUNTIME_DIR when it is the user's and closed to others' writes, else
// a 0700 folder of the user's in the temporary folder; with create (the
// engine) that folder is made when missing and a refused XDG_RUNTIME_DIR
// is logged.
std::string socketPath(int session, bool create);

}
