#pragma once
#include <rapidjson/document.h>

#include <string>

// A news item from the server; type "2" marks a sponsor item with a picture and a web page.
class News {
public:
    /// Reads a news object; a value that is not an object, or missing members, give empty texts,
    /// id 0, type "1", sponsor id "0" and duration "1".
    explicit News(const rapidjson::Value& json);

    int id() const { return _id; }
    const std::string& title() const { return _title; }
    const std::string& body() const { return _body; }
    const std::string& url() const { return _url; }
    const std::string& type() const { return _type; }
    const std::string& sponsorId() const { return _sponsorId; }
    const std::string& duration() const { return _duration; }
    /// The ticker text: "title: body", or the body alone when the title is empty.
    std::string tickerText() const;

private:
    int _id = 0;
    std::string _title;
    std::string _body;
    std::string _url;
    std::string _type = "1";
    std::string _sponsorId = "0";
    std::string _duration = "1";
};
