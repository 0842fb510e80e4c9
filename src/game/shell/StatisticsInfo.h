#pragma once
// The player's figures, over all levels played or over one level. What counts:
// - a volley is one release of the player's that fired;
// - an arrow shot is one projectile the player's archers launched (plain arrow, bomb or
//   hammer), however the volley was aimed;
// - a hit is one of those projectiles that took health from a living enemy archer, in the
//   enemy castle or on a balloon platform, by sticking in it or by its explosion; a projectile
//   counts once however many archers it hurts, so accuracy never passes 100 %;
// - archers lost and killed are the player's and the enemy's archers that died;
// - coins earned are the coins the levels added to the wallet, won or lost;
// - the best level is the highest level number (as the level title shows it) that was won;
// - time played is the level clock's whole seconds from Play to the result, and to the moment
//   the player left a level that had no result.

namespace game {

struct StatisticsInfo {
    int levelsWon = 0;
    int levelsLost = 0;
    int volleys = 0;
    int arrowsShot = 0;
    int hits = 0;
    int archersLost = 0;
    int archersKilled = 0;
    int coinsEarned = 0;
    int bestLevel = 0;
    int secondsPlayed = 0;

    // Hits per hundred arrows shot, truncated, at most 100; 0 before the first arrow.
    int AccuracyPercent() const;
    // The counts summed without wrapping round; the best level is the higher of the two.
    void Add(const StatisticsInfo& more);
    bool IsEmpty() const;

    bool operator==(const StatisticsInfo&) const = default;
};

}  // namespace game
