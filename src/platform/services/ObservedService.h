#pragma once
// What every service shares: each call made to it becomes a small record
// (service, method, arguments and answer as text) for the journal of
// platform calls. Recording fakes keep the records for tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ServiceConfig.h"

namespace platform {

struct ServiceCall {
    std::string service;
    std::string method;
    std::vector<std::string> arguments;
    std::string result;  // empty for calls that answer nothing
    bool operator==(const ServiceCall&) const = default;
};

class ObservedService {
  public:
    using Observer = std::function<void(const ServiceCall& call)>;

    explicit ObservedService(std::string service) : service_(std::move(service)) {}
    virtual ~ObservedService() = default;
    ObservedService(const ObservedService&) = delete;
    ObservedService& operator=(const ObservedService&) = delete;

    void setObserver(Observer observer) { observer_ = std::move(observer); }

  protected:
    // Made by the public operations once the implementation has returned.
    void report(std::string method, std::vector<std::string> arguments = {},
                std::string result = {});

    static std::string text(bool flag) { return flag ? "true" : "false"; }
    static std::string text(double number);
    static std::string text(const ServiceConfig* config);

  private:
    // Where the recording fakes keep their calls.
    virtual void recorded(const ServiceCall& /*call*/) {}

    std::string service_;
    Observer observer_;
};

}  // namespace platform
