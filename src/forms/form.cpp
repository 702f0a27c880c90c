/*
 * Keeps the long-lived Form objects in a global registry, and gives each one a FormInstance
 * (controls, window properties, handlers, focus) that exists only while it is loaded. Most
 * accessors go through instance(), which loads on demand. Load runs the layout, starts the
 * instance, tells the observers, then runs onLoad. Unload asks onUnload, which may cancel.
 * Otherwise it detaches and retires the instance and hands it to detail::retire, which keeps it
 * until the outermost dispatch returns. Alongside this, the active form and an activation history
 * are tracked, and settleActivation uses them to pick a successor after the active form is hidden
 * or unloaded.
 */
#include "forms/form.hpp"

#include "forms/assign.hpp"
#include <algorithm>
#include <stdexcept>

#include "forms/action_words.hpp"
#include "forms/dispatch.hpp"
#include "forms/form_instance.hpp"
#include "forms/layout.hpp"
#include "forms/menu.hpp"
#include "forms/observer.hpp"
#include "forms/runtime.hpp"

namespace forms {

using detail::assign;

namespace {

// The forms live in function-local statics made before these lists, so
// they are destroyed after them at the program's end, and each ~Form still
// takes itself off. The lists are therefore never destroyed.
std::vector<Form*>& registry() {
    static auto* forms = new std::vector<Form*>;
    return *forms;
}

// activeLost is set only when the active form is hidden or unloaded, and it is cleared by any
// activation. A destroyed form clears active without setting it.
Form* active = nullptr;
bool activeLost = false;
// Forms in the order they were last active, the most recent last.
std::vector<Form*>& history() {
    static auto* h = new std::vector<Form*>;
    return *h;
}

void forget(Form* f) {
    auto& h = history();
    h.erase(std::remove(h.begin(), h.end(), f), h.end());
}

void loseActive(Form* f) {
    if (active == f) {
        active = nullptr;
        activeLost = true;
    }
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) { registry().push_back(this); }

// The instance is retired directly, without onUnload or any notification, and freed here rather
// than deferred.
Form::~Form() {
    if (instance_) instance_->retire();
    instance_.reset();
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    forget(this);
    if (active == this) active = nullptr;
}

std::vector<Form*> allForms() { return registry(); }

bool Form::isLoading() const { return instance_ && instance_->loading; }
bool Form::isShown() const { return instance_ && instance_->visible; }

void Form::load() {
    // Because instance_ is set before onLoad runs, a load started again from within onLoad also
    // returns here.
    if (instance_) return;  // loaded, or still loading: nothing to do
    NestingGuard guard;
    instance_ = std::make_unique<FormInstance>(*this);
    FormInstance* inst = instance_.get();
    try {
        Layout l(*this, *inst);
        layout(l);
    } catch (...) {
        // When the layout fails, no start, notification or onLoad happens and the form stays
        // unloaded.
        instance_.reset();
        throw;
    }
    inst->start();
    detail::notifyLoaded(*this);
    inst->loading = true;
    // Whichever way the load step ends, observers hear of it, unless it
    // unloaded the form again.
    const auto finished = [&] {
        inst->loading = false;
        // If onLoad unloaded the form, or unloaded and reloaded it, instance_ no longer points to
        // inst and no ready notice is sent.
        if (instance_.get() == inst) detail::notifyReady(*this);
    };
    try {
        onLoad();
    } catch (...) {
        finished();
        throw;
    }
    finished();
}

void Form::unload() {
    // The unloading flag makes an unload requested from within onUnload do nothing.
    if (!instance_ || instance_->unloading) return;
    NestingGuard guard;
    FormInstance* inst = instance_.get();
    inst->unloading = true;
    int cancel = 0;
    try {
        onUnload(cancel);
    } catch (...) {
        inst->unloading = false;
        throw;
    }
    inst->unloading = false;
    // A nonzero cancel, or an instance replaced inside onUnload, leaves the form as it is.
    if (cancel != 0 || instance_.get() != inst) return;
    // Detaching first means isLoaded and findControl already see no instance while observers are
    // told. The guard above keeps depth at 1 or more, so detail::retire always queues the
    // instance, and it is destroyed when the outermost guard ends.
    std::unique_ptr<FormInstance> old = std::move(instance_);
    loseActive(this);
    old->retire();
    detail::notifyUnloaded(*this);
    detail::retire(std::move(old));
}

FormInstance& Form::instance() {
    if (!instance_) {
        load();
        // The load step unloaded the form again: there is nothing to touch.
        if (!instance_) throw std::runtime_error("form " + name_ + " was unloaded while it loaded");
    }
    return *instance_;
}

void Form::show() {
    FormInstance& inst = instance();
    if (!inst.visible) {
        inst.visible = true;
        detail::notifyShown(*this);
    }
    activateForm(*this);
}

void Form::hide() {
    FormInstance& inst = instance();
    if (!inst.visible) return;
    inst.visible = false;
    loseActive(this);
    detail::notifyHidden(*this);
}

// Reading Visible loads the form when it is not loaded.
bool Form::visible() { return instance().visible; }

void Form::setVisible(bool v) {
    if (v) show();
    else hide();
}

const WindowProps& Form::props() { return instance().props; }
const WindowProps* Form::currentProps() const { return instance_ ? &instance_->props : nullptr; }

void Form::notify(Control* c, std::string_view property) {
    // Nothing is sent while the layout builds or after retirement.
    if (instance_ && instance_->live()) detail::notifyChanged(*this, c, property);
}

void Form::setCaption(std::string v) {
    if (assign(instance().props.caption, std::move(v))) notify(nullptr, "caption");
}
void Form::setBackColor(Color c) {
    if (assign(instance().props.backColor, c)) notify(nullptr, "backColor");
}
void Form::setPicture(Picture p) {
    if (assign(instance().props.picture, std::move(p))) notify(nullptr, "picture");
}
void Form::setIcon(Picture p) {
    if (assign(instance().props.icon, std::move(p))) notify(nullptr, "icon");
}
void Form::setWindowState(WindowState s) {
    if (assign(instance().props.windowState, s)) notify(nullptr, "windowState");
}
void Form::setKeyPreview(bool v) {
    if (assign(instance().props.keyPreview, v)) notify(nullptr, "keyPreview");
}
void Form::move(int left, int top, int width, int height) {
    WindowProps& p = instance().props;
    // Bitwise | makes all four assignments run; with || the first change would skip the others.
    bool changed = assign(p.left, left) | assign(p.top, top) | assign(p.width, width) | assign(p.height, height);
    if (changed) notify(nullptr, "bounds");
}

std::int32_t Form::hWnd() { return instance().hwnd; }

void Form::setFocus() {
    // Loads the form; activation then happens only if it is shown.
    instance();
    activateForm(*this);
}

Control& Form::control(std::string_view name, int index) {
    FormInstance& inst = instance();
    Control* c = inst.find(name, index);
    if (!c) {
        throw std::out_of_range("form " + name_ + " has no control " + FormInstance::key(name, index));
    }
    return *c;
}

void Form::throwWrongKind(const Control& c) {
    throw std::logic_error("control " + c.displayName() + " of form " + c.form().name() + " is a " +
                           std::string(kindName(c.kind())));
}

Control* Form::findControl(std::string_view name, int index) const {
    return instance_ ? instance_->find(name, index) : nullptr;
}

std::vector<Control*> Form::controls() const {
    std::vector<Control*> out;
    if (!instance_) return out;
    for (auto& c : instance_->controls) out.push_back(c.get());
    return out;
}

std::vector<MenuItem*> Form::menuItems(std::string_view parentMenu) const {
    std::vector<MenuItem*> out;
    if (!instance_) return out;
    for (auto& c : instance_->controls) {
        if (auto* m = dynamic_cast<MenuItem*>(c.get()); m && m->parentMenu() == parentMenu) out.push_back(m);
    }
    return out;
}

Control* Form::activeControl() const { return instance_ ? instance_->focus : nullptr; }

void Form::popupMenu(std::string_view menuName) {
    MenuItem& menu = control<MenuItem>(menuName);
    MenuItem* chosen = runtime().popupMenu(*this, menu);
    // The chosen item is checked again after the popup returns, since its form may have been
    // unloaded meanwhile.
    if (!chosen || !chosen->isLive() || !chosen->enabled() || chosen->isSeparator()) return;
    // The choice is the user's own gesture: its errors are reported, not
    // handed to the code that popped the menu up.
    dispatch([chosen] { chosen->raise(Event::Click); }, actionWords(chosen->form(), chosen, Act::Click));
}

// Setting a handler loads the form; asking for one does not.
void Form::setHandler(Event e, Handler h) { instance().handlers[e] = std::move(h); }
bool Form::hasHandler(Event e) const { return instance_ && instance_->handlers.count(e) != 0; }

void Form::raise(Event e) {
    EventArgs args;
    raise(e, args);
}

void Form::raise(Event e, EventArgs& args) {
    if (!instance_ || !instance_->live()) return;
    auto it = instance_->handlers.find(e);
    if (it == instance_->handlers.end()) return;
    // The handler is copied so that it outlives a replacement or unload done by the handler
    // itself, and the guard keeps a retired instance alive meanwhile.
    Handler h = it->second;
    NestingGuard guard;
    h(args);
}

void Form::focusFirst() {
    FormInstance& inst = *instance_;
    Control* best = nullptr;
    for (auto& c : inst.controls) {
        if (!c->tabStop() || !c->canTakeFocus()) continue;
        // The lowest tabIndex wins; a tie keeps the control that comes first in the instance's
        // order. With no candidate, the form itself gets GotFocus.
        if (!best || c->tabIndex() < best->tabIndex()) best = c.get();
    }
    setFocusTo(*this, best);
    if (!best) raise(Event::GotFocus);
}

Form* activeForm() { return active; }

void activateForm(Form& f) {
    if (!f.isShown() || active == &f) return;
    active = &f;
    activeLost = false;
    forget(&f);
    history().push_back(&f);
    detail::notifyActivated(f);
    f.raise(Event::Activate);
    // The Activate handler may have shown another form or hidden this one; then focus is left
    // alone.
    if (active != &f || !f.isShown()) return;  // the handler moved on elsewhere
    Control* keep = f.instance_->focus;
    if (keep && keep->canTakeFocus()) return;
    f.focusFirst();
}

void setFocusTo(Form& f, Control* c) {
    if (!f.instance_ || f.instance_->focus == c) return;
    f.instance_->focus = c;
    // Focus is recorded even when the instance is not live, but observers hear of it only when it
    // is.
    if (f.instance_->live()) detail::notifyFocus(f, c);
}

void picturesJudged() {
    dispatch([] {
        for (Form* f : allForms())
            if (f->isLoaded()) f->onPicturesJudged();
    }, "showing the pictures of the windows");
}

void settleActivation() {
    if (active || !activeLost) return;
    activeLost = false;
    // A copy is taken because activateForm rewrites the history. The most recently active form
    // still shown is chosen, and its activation goes through dispatch so its handler's errors are
    // reported.
    auto h = history();
    for (auto it = h.rbegin(); it != h.rend(); ++it) {
        if ((*it)->isShown()) {
            Form* f = *it;
            dispatch([f] { activateForm(*f); }, "switching to " + namedWindow(*f));
            return;
        }
    }
}

}  // namespace forms
