/*
 * Parses a signature once, at registration, and uses the result on each call to check the
 * arguments before the method runs and its result afterwards. The map key is the name together
 * with the signature text, so methods may share a name when their signatures differ.
 */
#include "platform/host/HostRegistry.h"

#include "platform/runtime/Log.h"

namespace platform {

bool HostRegistry::registerStaticMethod(const std::string& name, const std::string& signature,
                                        Method method) {
    auto parsed = parseHostSignature(signature);
    if (!parsed) {
        log("host method %s: signature %s is not one we can call", name.c_str(), signature.c_str());
        return false;
    }
    methods_[{name, signature}] = Entry{std::move(*parsed), std::move(method)};
    return true;
}

HostValue HostRegistry::callStaticMethod(const std::string& name, const std::string& signature,
                                         const std::vector<HostValue>& args) {
    auto entry = methods_.find({name, signature});
    bool found = entry != methods_.end() && argumentsFit(entry->second.signature, args);
    if (entry != methods_.end() && !found) {
        log("host method %s%s: the arguments do not fit the signature", name.c_str(),
            signature.c_str());
    }
    // Told before the method runs, so nested calls are seen in the order they start. HostCall
    // holds references, so an observer that keeps a call must copy its fields.
    if (observer_) observer_(HostCall{name, signature, args, found});
    if (!found) return {};

    // A copy, so that a method may re-register itself while it runs.
    Entry called = entry->second;
    HostValue result = called.method(args);
    // A method registered as "()Z" that returns an int32_t 1 ends here: no conversion is tried and
    // the caller gets nothing.
    if (!fitsHostType(result, called.signature.result)) {
        log("host method %s%s returned a value of the wrong type", name.c_str(), signature.c_str());
        return {};
    }
    return result;
}

bool HostRegistry::hasStaticMethod(const std::string& name, const std::string& signature) const {
    // True means only that the method is registered; a call whose arguments do not fit still
    // yields nothing.
    return methods_.contains({name, signature});
}

}  // namespace platform
