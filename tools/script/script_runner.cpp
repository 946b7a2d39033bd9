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
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // The first word of the rest names the control; what follows one space after it is the text.
    const size_t gap = rest.find(' ');
    const std::string_view name = rest.substr(0, gap);
    const std::string_view text = gap == std::string_view::npos ? std::string_view() : rest.substr(gap + 1);

    const size_t messages = platform_.messages.size();
    auto focus = [&](Control& c) {
        if (window_.userFocus(c)) return true;
        refused(line);
        return false;
    };

    if (command == "dump") {
        print(dump());
    } else if (command == "decimal-sign") {
        const Text sign = fromUtf8(rest);
        // A locale's decimal sign is one character, never a digit or a blank.
        if (sign.size() != 1 || sign[0] == u' ' || sign[0] == u'\t' || (sign[0] >= u'0' && sign[0] <= u'9'))
            throw ScriptError{"decimal-sign needs one character, not '" + std::string(rest) + "'"};
        platform_.decimal = sign[0];
    } else if (command == "schedule") {
        print(scheduleJson(computeSchedule(loanOnScreen(window_))));
    } else if (command == "plan") {
        if (Json line = plan_.run(rest); !line.is_null()) print(std::move(line));
    } else if (command == "offer") {
        if (Json line = offers_.run(rest); !line.is_null()) print(std::move(line));
    } else if (command == "offers") {
        if (!rest.empty()) throw ScriptError{"offers takes no words"};
        print(offers_.offers());
    } else if (command == "pick") {
        const Text item = fromUtf8(rest);
        int index = -1;
        for (size_t i = 0; i < window_.Combo1.list.size(); ++i)
            if (window_.Combo1.list[i] == item) index = static_cast<int>(i);
        if (index < 0) throw ScriptError{"unknown item '" + std::string(rest) + "'"};
        if (!window_.userPick(index)) untaken(line, messages);
    } else if (command == "focus") {
        focus(controlNamed(name));
    } else if (command == "type") {
        Control& c = controlNamed(name);
        if (!focus(c)) return;
        for (char16_t ch : fromUtf8(text)) window_.userType(ch);
    } else if (command == "key") {
        Control& c = controlNamed(name);
        const auto known = keyNames().find(text);
        const Text character = fromUtf8(text);
        if (known == keyNames().end() && character.size() != 1)
            throw ScriptError{"unknown key '" + std::string(text) + "'"};
        if (!focus(c)) return;
        if (known != keyNames().end())
            window_.userPress(known->second);
        else
            window_.userType(character[0]);
    } else if (command == "click") {
        if (MenuItem* item = window_.menuItem(name)) {
            window_.userClick(*item);
        } else if (auto* button = dynamic_cast<Button*>(&controlNamed(name))) {
            if (!window_.userClick(*button)) untaken(line, messages);
        } else {
            throw ScriptError{"'" + std::string(name) + "' is not a button or a menu item"};
        }
    } else if (command == "select") {
        Control& c = controlNamed(name);
        std::istringstream figures{std::string(text)};
        int start = 0;
        int length = 0;
        if (!(figures >> start >> length) || !(figures >> std::ws).eof())
            throw ScriptError{"select needs a start and a length, not '" + std::string(text) + "'"};
        if (!focus(c)) return;
        window_.userSelect(start, length);
    } else if (command == "paste") {
        Control& c = controlNamed(name);
        if (dynamic_cast<TextBox*>(&c) == nullptr) throw ScriptError{"'" + std::string(name) + "' is no text box"};
        if (!window_.userPaste(*static_cast<TextBox*>(&c), fromUtf8(text))) untaken(line, messages);
    } else {
        throw ScriptError{"unknown command '" + std::string(command) + "'"};
    }
    if (window_.ended()) print(dump());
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
