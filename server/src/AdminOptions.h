#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlo::server {

// The "--name value" pairs after an admin command's words. Each value is read once, checked for its
// kind; done() then refuses any option the command did not use.
class AdminOptions {
public:
    // A bad admin command line: the message, then the usage text.
    class UsageError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The pairs in args from index from on; now is what "now" in a time means.
    AdminOptions(const std::vector<std::string>& args, size_t from, int64_t now);

    // UTF-8 text.
    std::string text(const std::string& name, bool required, const std::string& fallback = "");
    int64_t number(const std::string& name, bool required, int64_t fallback = 0);
    // A moment as parseTimeSpec reads it.
    int64_t when(const std::string& name, bool required, const std::string& fallback = "now");
    // Ids like 101,102.
    std::vector<int> ids(const std::string& name, bool required);
    void done() const;

private:
    std::map<std::string, std::string> o_;
    int64_t now_;
};

} // namespace vorlo::server
