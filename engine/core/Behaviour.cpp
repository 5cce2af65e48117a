/*
 * Hands a script's sequences and deferred calls to the world's scheduler, keyed by the script's
 * own pointer except where a handle names one sequence.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/seq/Scheduler.h"

namespace engine {

SeqHandle Behaviour::startSequence(Seq seq) {
    // Looks at the object and its parents, not at this component's own enabled flag; invoke makes
    // no such check.
    if (!gameObject().activeInHierarchy()) {
        world().log().line("sequence not started: " + gameObject().name() + " is inactive");
        return {};
    }
    return world().scheduler().start(this, std::move(seq));
}

void Behaviour::stopSequence(SeqHandle handle) { world().scheduler().stop(handle); }

void Behaviour::stopAllSequences() { world().scheduler().stopSequences(this); }

SeqHandle Behaviour::invoke(std::function<void()> fn, float delaySeconds) {
    return world().scheduler().invoke(this, delaySeconds, std::move(fn));
}

void Behaviour::cancelInvokes() { world().scheduler().cancelInvokes(this); }

bool Behaviour::isInvoking() const { return world().scheduler().isInvoking(this); }

}  // namespace engine
