/*
 * Forwards straight to the manager through an unchecked, unowned pointer.
 */
#include "game/GameManagerICloudDelegate.h"

#include "game/GameManager.h"

void GameManagerICloudDelegate::iCloudValuesUpdated() {
    _manager->iCloudValuesUpdated();
}
