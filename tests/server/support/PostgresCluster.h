#pragma once
#include <optional>
#include <string>

namespace vorlo::test {

// A throw-away PostgreSQL cluster in a temporary folder, started on first use and stopped when the
// test program ends. As root it runs as the "postgres" user (initdb and postgres refuse root).
class PostgresCluster {
public:
    // The cluster of this process, or nothing (with the reason) where PostgreSQL is not installed.
    static PostgresCluster* get(std::string& whyNot);
    // A new empty database on it, as a connection URL.
    std::string newDatabase();
    ~PostgresCluster();

private:
    PostgresCluster() = default;
    bool start(std::string& whyNot);

    std::string dir_;
    std::string bin_;
    int pid_ = 0;
    int databases_ = 0;
};

} // namespace vorlo::test
