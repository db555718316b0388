#pragma once
#include <rapidjson/document.h>

// A record that writes itself as a JSON object.
class StorableAbstract {
public:
    /// Fills `value` with this record's JSON object.
    virtual void toJsonObject(rapidjson::Value& value,
                              rapidjson::Document::AllocatorType& allocator) const = 0;

protected:
    ~StorableAbstract() = default;
};
