#pragma once
#include "platform/ICloudDelegate.h"

class GameManager;

// Passes the cloud store's news on to the game manager's merge.
class GameManagerICloudDelegate : public ICloudDelegate {
public:
    explicit GameManagerICloudDelegate(GameManager* manager) : _manager(manager) {}
    void iCloudValuesUpdated() override;

private:
    GameManager* _manager;
};
