/*
 * Installs one observer on each source given, and each observer turns the call it is told of into
 * a journal entry. Sources left null are passed over, while the scene observer is set in every
 * case. Nothing is written at the moment of wiring; entries come later, from inside the observed
 * calls.
 */
#include "runner/JournalObservers.h"

#include <nlohmann/json.hpp>

#include "platform/audio/RecordingAudio.h"
#include "platform/host/HostRegistry.h"
#include "platform/host/HostValue.h"
#include "platform/runtime/Director.h"
#include "platform/services/ObservedService.h"
#include "platform/storage/UserDefault.h"
#include "runner/Journal.h"
#include "runner/SceneDump.h"
#include "shell/ScreenLayer.h"

using namespace platform;

// The observers hold the journal by reference, so it has to outlive them or they must be replaced
// first.
void observeIntoJournal(Journal& journal, const JournalSources& sources) {
    if (sources.host) {
        sources.host->setObserver([&journal](const HostCall& call) {
            std::vector<std::string> args;
            for (const HostValue& arg : call.args) args.push_back(describeHostValue(arg));
            journal.write("host", {{"method", call.name},
                                   {"signature", call.signature},
                                   {"args", args},
                                   {"found", call.found}});
        });
    }
    for (ObservedService* service : sources.services) {
        if (!service) continue;
        service->setObserver([&journal](const ServiceCall& call) {
            journal.write("service", {{"service", call.service},
                                      {"method", call.method},
                                      {"args", call.arguments},
                                      {"result", call.result}});
        });
    }
    if (sources.audio) {
        // Only the journal hears the calls; kept, they would grow with every sound.
        sources.audio->setKeepsCalls(false);
        sources.audio->setObserver([&journal](const AudioCall& call) {
            nlohmann::json args = nlohmann::json::array();
            for (const AudioArgument& arg : call.arguments) {
                // Visiting the variant pushes each argument with its own type, so the JSON does
                // not turn them all into text.
                std::visit([&](const auto& v) { args.push_back(v); }, arg);
            }
            journal.write("audio", {{"method", call.name}, {"args", args}});
        });
    }
    if (sources.messageBox) {
        sources.messageBox->setObserver(
            [&journal, onAlert = sources.onAlert](const MessageBoxCall& call) {
                journal.write("alert", {{"message", call.message}, {"title", call.title}});
                if (onAlert) onAlert(call);
            });
    }
    Director::instance().setSceneObserver([&journal](Scene& scene) {
        // A scene without a screen is still journaled, with an empty name.
        Node* shown = screenOf(&scene);
        std::string screen = shown ? nodeTypeName(*shown) : "";
        journal.write("scene", {{"screen", screen}});
        // A scene change is a moment where a short pause cannot be seen.
        UserDefault::instance().checkpoint();
    });
}
