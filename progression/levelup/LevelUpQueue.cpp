/*
 * Removes the level it returns, so a waiting rise is offered once.
 */
#include "progression/levelup/LevelUpQueue.h"

int LevelUpQueue::Next(int playerLevel) {
    if (m_levels.empty()) return playerLevel;
    const int level = m_levels.front();
    m_levels.pop_front();
    return level;
}
