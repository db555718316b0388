#pragma once

// One player's line of the standings: total points, points and distance of the round shown, and
// whether the player is on turn.
class StandingsRow {
public:
    StandingsRow(int playerIndex, float totalPoints, float roundPoints, float roundDistance, bool isCurrent)
        : _playerIndex(playerIndex), _totalPoints(totalPoints), _roundPoints(roundPoints),
          _roundDistance(roundDistance), _isCurrent(isCurrent) {}
    int get_playerIndex() const { return _playerIndex; }
    float get_totalPoints() const { return _totalPoints; }
    float get_roundPoints() const { return _roundPoints; }
    float get_roundDistance() const { return _roundDistance; }
    bool get_isCurrent() const { return _isCurrent; }

private:
    int _playerIndex;
    float _totalPoints;
    float _roundPoints;
    float _roundDistance;
    bool _isCurrent;
};
