#pragma once
#include "GameApi.h"
#include "RequestHandler.h"
#include "StaticFiles.h"
#include "WebApi.h"

#include <memory>
#include <string>

namespace vorlo::server {

// The server's routes: the game's five requests, the pages' JSON and form, the pages themselves.
class ApiRoutes : public RequestHandler {
public:
    // webRoot empty: no pages.
    ApiRoutes(GameApi& game, WebApi& web, const std::string& webRoot);

    HttpResponse handle(const HttpRequest& request) override;

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse page(const HttpRequest& request);

    GameApi& game_;
    WebApi& web_;
    std::unique_ptr<StaticFiles> files_;
};

} // namespace vorlo::server
