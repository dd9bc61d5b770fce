// LevelUpQueue: the level rises the level-up page has still to show. A rise while the page shows
// (a second merge finishing under it) waits here and is shown after the collect, so that every
// rise is shown and paid once; a show with nothing waiting offers the player's level.
#pragma once

#include <deque>

class LevelUpQueue {
public:
    // A rise to `level` arrived while the page was showing.
    void Push(int level) { m_levels.push_back(level); }
    // The level a new show offers: the oldest waiting rise, else `playerLevel`.
    int Next(int playerLevel);
    bool Waiting() const { return !m_levels.empty(); }

private:
    std::deque<int> m_levels;
};
