/*
 * Reads each news member on its own, so a wrong type costs only that member its value.
 */
#include "online/News.h"

#include "online/JsonText.h"

News::News(const rapidjson::Value& json) {
    _id = JsonText::getInt(json, "id").value_or(_id);
    _title = JsonText::getString(json, "title").value_or(_title);
    _body = JsonText::getString(json, "body").value_or(_body);
    _url = JsonText::getString(json, "url").value_or(_url);
    _type = JsonText::getString(json, "type").value_or(_type);
    _sponsorId = JsonText::getString(json, "sponsorId").value_or(_sponsorId);
    _duration = JsonText::getString(json, "duration").value_or(_duration);
}

std::string News::tickerText() const {
    // Without a title the separator is dropped too, so the text never starts with a colon of its
    // own.
    return _title.empty() ? _body : _title + ": " + _body;
}
