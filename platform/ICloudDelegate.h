#pragma once

// Told by the platform bridge when the cloud key-value store has new values.
class ICloudDelegate {
public:
    virtual ~ICloudDelegate() = default;
    virtual void iCloudValuesUpdated() = 0;
};
