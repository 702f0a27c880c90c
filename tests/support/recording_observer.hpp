#pragma once
// An observer that writes down what the forms runtime tells a renderer, as
// lines such as "loaded AddGame", "changed AddGame.OK caption", for tests to
// compare.
#include <string>
#include <vector>

#include "forms/control.hpp"
#include "forms/form.hpp"
#include "forms/observer.hpp"

namespace testsupport {

class RecordingObserver : public forms::Observer {
public:
    RecordingObserver() { forms::addObserver(this); }
    ~RecordingObserver() override { forms::removeObserver(this); }

    void formLoaded(forms::Form& f) override { log.push_back("loaded " + f.name()); }
    void formReady(forms::Form& f) override { log.push_back("ready " + f.name()); }
    void formShown(forms::Form& f) override { log.push_back("shown " + f.name()); }
    void formHidden(forms::Form& f) override { log.push_back("hidden " + f.name()); }
    void formUnloaded(forms::Form& f) override { log.push_back("unloaded " + f.name()); }
    void formActivated(forms::Form& f) override { log.push_back("activated " + f.name()); }
    void propertyChanged(forms::Form& f, forms::Control* c, std::string_view p) override {
        log.push_back("changed " + f.name() + (c ? "." + c->displayName() : std::string()) + " " + std::string(p));
    }
    void focusChanged(forms::Form& f, forms::Control* c) override {
        log.push_back("focus " + f.name() + (c ? "." + c->displayName() : std::string()));
    }

    std::vector<std::string> log;
};

}  // namespace testsupport
