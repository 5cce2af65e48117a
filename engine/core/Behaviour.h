// Base of every script: lifecycle handlers the engine calls, and the timed
// sequences and deferred calls the script owns.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/seq/Seq.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    // Update order across classes: lower runs first; creation order breaks ties.
    virtual int executionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}

    // Runs the sequence at once up to its first wait. Refused (empty handle)
    // while the object is inactive.
    SeqHandle startSequence(Seq seq);
    void stopSequence(SeqHandle handle);
    void stopAllSequences();
    // Calls fn after delaySeconds of game time; 0 means on the next step.
    SeqHandle invoke(std::function<void()> fn, float delaySeconds);
    void cancelInvokes();
    bool isInvoking() const;

    bool hasStarted() const { return started_; }

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    uint64_t creationIndex_ = 0;
};

}  // namespace engine
