#pragma once
// End-of-frame tasks by key: however often a key is added within a frame, its
// action runs once, at the end of that frame. The controller makes itself on
// first use, on a persistent object.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace lib::qvm {

class TaskListController : public engine::Component {
public:
    static TaskListController* Instance();

    // A key that is already waiting is ignored (its first action stays).
    static void AddTask(const std::string& key, std::function<void()> action);
    // The key is made per owner object, so two owners never share a task.
    static void AddTask(const engine::GameObject* owner, const std::string& key, std::function<void()> action);

    // Keys waiting for the end of the frame, in the order they were added.
    std::vector<std::pair<std::string, std::function<void()>>> dictCallBack;

private:
    void Add(const std::string& key, std::function<void()> action);
    engine::Routine RunAtEndOfFrame();
    engine::RoutineHandle routine;
};

}  // namespace lib::qvm
