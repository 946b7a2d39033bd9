#include "tools/script/script_runner.h"

#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "calc/loan_on_screen.h"
#include "runtime/text.h"
#include "tools/script/schedule_json.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

const std::map<std::string_view, Key>& keyNames() {
    static const std::map<std::string_view, Key> names = {{"Enter", Key::Enter},
                                                          {"Backspace", Key::Backspace},
                                                          {"Delete", Key::Delete},
                                                          {"Tab", Key::Tab},
                                                          {"ShiftTab", Key::ShiftTab},
                                                          {"Left", Key::Left},
                                                          {"Right", Key::Right},
                                                          {"Home", Key::Home},
                                                          {"End", Key::End},
                                                          {"Up", Key::Up},
                                                          {"Down", Key::Down},
                                                          {"CtrlC", Key::CtrlC},
                                                          {"CtrlV", Key::CtrlV},
                                                          {"CtrlX", Key::CtrlX},
                                                          {"ShiftInsert", Key::ShiftInsert},
                                                          {"CtrlInsert", Key::CtrlInsert},
                                                          {"ShiftDelete", Key::ShiftDelete}};
    return names;
}

std::string colorText(Color c) {
    if (c == SystemWindowColor) return "system";
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& notes) : out_(out), notes_(notes), window_(platform_) {
    window_.load();
    plan_.keepOffers(offers_.list());  // saved and opened with the plan, as the window does
}

Control& ScriptRunner::controlNamed(std::string_view name) {
    if (Control* c = window_.control(name)) return *c;
    throw ScriptError{"unknown control '" + std::string(name) + "'"};
}

void ScriptRunner::refused(std::string_view what) { notes_ << "the window does not take: " << what << '\n'; }

void ScriptRunner::untaken(std::string_view what, size_t messagesBefore) {
    if (platform_.messages.size() > messagesBefore)
        notes_ << "the press went to the message box: " << what << '\n';
    else
        refused(what);
}

void ScriptRunner::run(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    if (window_.ended()) return;
    const size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    sincePrint_ = true;
    Played p;
    p.line = line;
    p.rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // The first word of the rest names the control; what follows one space after it is the text.
    const size_t gap = p.rest.find(' ');
    p.name = p.rest.substr(0, gap);
    p.text = gap == std::string_view::npos ? std::string_view() : p.rest.substr(gap + 1);
    p.messages = platform_.messages.size();

    using Verb = void (*)(ScriptRunner&, const Played&);
    static const std::map<std::string_view, Verb> verbs = {
        {"dump", [](ScriptRunner& r, const Played&) { r.print(r.dump()); }},
        {"decimal-sign",
         [](ScriptRunner& r, const Played& p) {
             const Text sign = fromUtf8(p.rest);
             // A locale's decimal sign is one character, never a digit or a blank.
             if (sign.size() != 1 || sign[0] == u' ' || sign[0] == u'\t' || (sign[0] >= u'0' && sign[0] <= u'9'))
                 throw ScriptError{"decimal-sign needs one character, not '" + std::string(p.rest) + "'"};
             r.platform_.decimal = sign[0];
         }},
        {"schedule",
         [](ScriptRunner& r, const Played&) { r.print(scheduleJson(computeSchedule(loanOnScreen(r.window_)))); }},
        {"plan",
         [](ScriptRunner& r, const Played& p) {
             if (Json line = r.plan_.run(p.rest); !line.is_null()) r.print(std::move(line));
         }},
        {"offer",
         [](ScriptRunner& r, const Played& p) {
             if (Json line = r.offers_.run(p.rest); !line.is_null()) r.print(std::move(line));
         }},
        {"offers",
         [](ScriptRunner& r, const Played& p) {
             if (!p.rest.empty()) throw ScriptError{"offers takes no words"};
             r.print(r.offers_.offers());
         }},
        {"pick",
         [](ScriptRunner& r, const Played& p) {
             const Text item = fromUtf8(p.rest);
             int index = -1;
             for (size_t i = 0; i < r.window_.Combo1.list.size(); ++i)
                 if (r.window_.Combo1.list[i] == item) index = static_cast<int>(i);
             if (index < 0) throw ScriptError{"unknown item '" + std::string(p.rest) + "'"};
             if (!r.window_.userPick(index)) r.untaken(p.line, p.messages);
         }},
        {"focus", [](ScriptRunner& r, const Played& p) { r.focus(r.controlNamed(p.name), p); }},
        {"type",
         [](ScriptRunner& r, const Played& p) {
             if (!r.focus(r.controlNamed(p.name), p)) return;
             for (char16_t ch : fromUtf8(p.text)) r.window_.userType(ch);
         }},
        {"key",
         [](ScriptRunner& r, const Played& p) {
             Control& c = r.controlNamed(p.name);
             const auto known = keyNames().find(p.text);
             const Text character = fromUtf8(p.text);
             if (known == keyNames().end() && character.size() != 1)
                 throw ScriptError{"unknown key '" + std::string(p.text) + "'"};
             if (!r.focus(c, p)) return;
             if (known != keyNames().end())
                 r.window_.userPress(known->second);
             else
                 r.window_.userType(character[0]);
         }},
        {"click",
         [](ScriptRunner& r, const Played& p) {
             if (MenuItem* item = r.window_.menuItem(p.name)) {
                 r.window_.userClick(*item);
             } else if (auto* button = dynamic_cast<Button*>(&r.controlNamed(p.name))) {
                 if (!r.window_.userClick(*button)) r.untaken(p.line, p.messages);
             } else {
                 throw ScriptError{"'" + std::string(p.name) + "' is not a button or a menu item"};
             }
         }},
        {"select",
         [](ScriptRunner& r, const Played& p) {
             Control& c = r.controlNamed(p.name);
             std::istringstream figures{std::string(p.text)};
             int start = 0;
             int length = 0;
             if (!(figures >> start >> length) || !(figures >> std::ws).eof())
                 throw ScriptError{"select needs a start and a length, not '" + std::string(p.text) + "'"};
             if (!r.focus(c, p)) return;
             r.window_.userSelect(start, length);
         }},
        {"paste",
         [](ScriptRunner& r, const Played& p) {
             auto* box = dynamic_cast<TextBox*>(&r.controlNamed(p.name));
             if (box == nullptr) throw ScriptError{"'" + std::string(p.name) + "' is no text box"};
             if (!r.window_.userPaste(*box, fromUtf8(p.text))) r.untaken(p.line, p.messages);
         }},
    };
    const auto verb = verbs.find(command);
    if (verb == verbs.end()) throw ScriptError{"unknown command '" + std::string(command) + "'"};
    verb->second(*this, p);
    if (window_.ended()) print(dump());
}

bool ScriptRunner::focus(Control& c, const Played& p) {
    if (window_.userFocus(c)) return true;
    refused(p.line);
    return false;
}

void ScriptRunner::print(Json json) {
    lastPrinted_ = std::move(json);
    sincePrint_ = false;
    out_ << lastPrinted_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

const Json& ScriptRunner::state() {
    if (sincePrint_ || lastPrinted_.is_null()) {
        lastPrinted_ = dump();
        sincePrint_ = false;
    }
    return lastPrinted_;
}

Json ScriptRunner::dump() {
    Json messages = Json::array();
    for (const Message& m : platform_.messages) {
        Json j;
        j["text"] = toUtf8(m.text);
        j["title"] = m.title ? Json(toUtf8(*m.title)) : Json(nullptr);
        if (m.error) j["error"] = static_cast<int>(*m.error);
        messages.push_back(std::move(j));
    }
    platform_.messages.clear();

    Json controls = Json::object();
    controls["Combo1"] = {{"text", toUtf8(window_.Combo1.text())},
                          {"enabled", window_.Combo1.enabled},
                          {"visible", window_.Combo1.visible}};
    for (TextBox* box : window_.textBoxes()) {
        controls[box->name()] = {{"text", toUtf8(box->text())},
                                 {"maxLength", box->maxLength},
                                 {"locked", box->locked},
                                 {"tabStop", box->tabStop},
                                 {"backColor", colorText(box->backColor)},
                                 {"enabled", box->enabled},
                                 {"visible", box->visible},
                                 {"selStart", box->selStart()},
                                 {"selLength", box->selLength()}};
    }
    for (Button* b : window_.buttons())
        controls[b->name()] = {{"caption", toUtf8(b->caption)}, {"enabled", b->enabled}, {"visible", b->visible}};
    for (Frame* f : window_.frames()) controls[f->name] = {{"visible", f->visible}};

    Json state;
    state["focus"] = window_.focus() ? Json(window_.focus()->name()) : Json(nullptr);
    state["ended"] = window_.ended();
    state["messages"] = std::move(messages);
    state["controls"] = std::move(controls);
    return state;
}

}  // namespace morvelin
