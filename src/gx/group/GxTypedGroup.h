#pragma once
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/group/GxGroupBase.h"
#include "gx/group/GxTypedGroupIterator.h"
#include "gx/system/GxCollisionType.h"
#include "gx/util/GxArrayUtil.h"
#include "gx/util/GxClass.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxSort.h"

namespace gx {

// An ordered list of engine objects (empty slots allowed), updated and drawn
// in list order. With a maximum size, recycle() hands out the slots in
// round-robin order like a fixed pool.
//
// Member loops re-read length and the list before every slot: a member
// appended during a pass is visited in that pass, an emptied slot is skipped.
//
// `members` is read freely but written only through the group's operations:
// they keep an index of the members and the lowest possibly empty slot, so
// that add() takes constant time however large the group is.
template <class T>
class GxTypedGroup : public GxGroupBase {
    friend struct TestAccess;
public:
    using Member = Ref<T>;
    using Compare = std::function<int(int, const Member&, const Member&)>;

protected:
    GX_MADE_BY_MAKE;
    explicit GxTypedGroup(int maxSize = 0) {
        _initialMaxSize = std::abs(maxSize);
        _maxSize = _initialMaxSize;
        collisionType = GxCollisionType::GROUP;
    }

public:
    // set_maxSize is virtual; make<>() calls this once the whole object exists.
    void postConstruct() { set_maxSize(_initialMaxSize); }

    std::vector<Member> members;
    int length = 0;

    int maxSize() const { return _maxSize; }

    int slotCount() const override { return length; }
    Ref<GxBasic> slotAt(int index) const override {
        if (index < 0 || static_cast<size_t>(index) >= members.size()) return nullptr;
        return members[static_cast<size_t>(index)];
    }
    bool membersPresent() const { return !_membersDropped; }

    void destroy() override {
        GxBasic::destroy();
        if (_membersDropped) return;
        forSlots([](const Member& m) { m->destroy(); });
        _membersDropped = true;
        members.clear();
        members.shrink_to_fit();
        reindexLater();
    }

    void kill() override {
        forSlots([](const Member& m) {
            if (m->exists()) m->kill();
        });
        GxBasic::kill();
    }

    void update() override {
        forSlots([](const Member& m) {
            if (m->exists() && m->active()) m->update();
        });
    }

    void draw() override {
        forSlots([](const Member& m) {
            if (m->exists() && m->visible()) m->draw();
        });
    }

    // Answers the object; a full group answers it without adding it.
    virtual Member add(const Member& object) {
        if (!object || _membersDropped) return object ? object : nullptr;
        if (indexOf(object) >= 0) return object;
        int gap = getFirstNull();
        if (gap >= 0) {
            members[static_cast<size_t>(gap)] = object;
            _slotOf[object.get()] = gap;
            _gapHint = gap + 1;
            return object;
        }
        if (_maxSize > 0 && length >= _maxSize) return object;
        members.push_back(object);
        if (!_indexStale) _slotOf[object.get()] = static_cast<int>(members.size()) - 1;
        length += 1;
        _gapHint = length;
        return object;
    }

    // Neither kills nor destroys the object.
    virtual Member remove(const Member& object, bool splice = false) {
        if (_membersDropped || !object) return nullptr;
        int i = indexOf(object);
        if (i < 0) return nullptr;
        if (splice) {
            members.erase(members.begin() + i);
            length -= 1;
            reindexLater();
        } else {
            members[static_cast<size_t>(i)] = nullptr;
            _gapHint = std::min(_gapHint, i);
            // A member held in two slots is found in its other slot next.
            if (_mayHoldTwice) reindexLater();
            else _slotOf.erase(object.get());
        }
        return object;
    }

    virtual Member replace(const Member& oldObject, const Member& newObject) {
        int i = indexOf(oldObject);
        if (i < 0) return nullptr;
        if (indexOf(newObject) >= 0) _mayHoldTwice = true;
        members[static_cast<size_t>(i)] = newObject;
        reindexLater();
        return newObject;
    }

    // Without a class nothing new can be made.
    Member recycle(bool force = false, bool revive = true) { return recycleWith(nullptr, force, revive); }
    Member recycle(const GxClass<T>& cls, bool force = false, bool revive = true) {
        return recycleWith(&cls, force, revive);
    }

    virtual void sort(const Compare& compare, int order = GxSort::ASCENDING) {
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member& a, const Member& b) { return compare(order, a, b) < 0; });
        reindexLater();
    }

    // Sets a field by name on every member, through its setter. Groups are
    // recursed into; a sprite group is set itself and passes the change on.
    void setAll(const std::string& name, const Dynamic& value, bool recurse = true) override {
        forSlots([&](const Member& m) {
            GxBasic& b = *m;
            if (recurse && b.collisionType == GxCollisionType::GROUP) {
                if (auto* g = dynamic_cast<GxGroupBase*>(&b)) {
                    g->setAll(name, value, recurse);
                    return;
                }
            }
            setFieldOf(b, name, value);
        });
    }

    // Calls an operation by name on every member; an unknown name raises an error.
    void callAll(const std::string& name, const std::vector<Dynamic>& args = {}, bool recurse = true) override {
        forSlots([&](const Member& m) {
            GxBasic& b = *m;
            if (recurse && b.collisionType == GxCollisionType::GROUP) {
                if (auto* g = dynamic_cast<GxGroupBase*>(&b)) {
                    g->callAll(name, args, recurse);
                    return;
                }
            }
            callMethodOf(b, name, args);
        });
    }

    Member getFirstAvailable(bool force = false) { return firstAvailable(nullptr, force); }
    Member getFirstAvailable(const GxClass<T>& cls, bool force = false) { return firstAvailable(&cls, force); }

    int getFirstNull() const {
        // No slot below the hint is empty; the hint only moves up past full slots.
        int i = std::clamp(_gapHint, 0, length);
        for (; i < length && static_cast<size_t>(i) < members.size(); ++i) {
            if (!members[static_cast<size_t>(i)]) {
                _gapHint = i;
                return i;
            }
        }
        _gapHint = i;
        return -1;
    }

    Member getFirstExisting() {
        return findFirst([](const Member& m) { return m->exists(); });
    }
    Member getFirstAlive() {
        return findFirst([](const Member& m) { return m->exists() && m->alive(); });
    }
    Member getFirstDead() {
        return findFirst([](const Member& m) { return !m->alive(); });
    }

    // -1 when the group has no member at all, whatever the flags.
    int countLiving() {
        int count = -1;
        forSlots([&](const Member& m) {
            if (count < 0) count = 0;
            if (m->exists() && m->alive()) ++count;
        });
        return count;
    }
    int countDead() {
        int count = -1;
        forSlots([&](const Member& m) {
            if (count < 0) count = 0;
            if (!m->alive()) ++count;
        });
        return count;
    }

    // May answer an empty slot's nothing or a dead member.
    Member getRandom(int start = 0, int end = 0) {
        if (start < 0) start = 0;
        if (end <= 0) end = length;
        return GxRandom::getObject(members, start, end);
    }

    // Lets the members go without killing or destroying them.
    void clear() {
        length = 0;
        GxArrayUtil::clearArray(members);
        reindexLater();
    }

    GxTypedGroupIterator<T> iterator(typename GxTypedGroupIterator<T>::Filter filter = nullptr) const {
        return GxTypedGroupIterator<T>(&members, std::move(filter));
    }

    void forEach(const std::function<void(const Member&)>& fn) { forSlots(fn); }
    void forEachAlive(const std::function<void(const Member&)>& fn) {
        forSlots([&](const Member& m) {
            if (m->exists() && m->alive()) fn(m);
        });
    }
    void forEachDead(const std::function<void(const Member&)>& fn) {
        forSlots([&](const Member& m) {
            if (!m->alive()) fn(m);
        });
    }
    void forEachExists(const std::function<void(const Member&)>& fn) {
        forSlots([&](const Member& m) {
            if (m->exists()) fn(m);
        });
    }
    void forEachOfType(const GxClass<T>& cls, const std::function<void(const Member&)>& fn) {
        forSlots([&](const Member& m) {
            if (cls.isInstance(m.get())) fn(m);
        });
    }

    // Members cut off by a smaller size are destroyed.
    virtual int set_maxSize(int size) {
        _maxSize = std::abs(size);
        if (_marker >= _maxSize) _marker = 0;
        if (_maxSize == 0 || _membersDropped || _maxSize >= length) return _maxSize;
        int end = length;
        for (int i = _maxSize; i < end && static_cast<size_t>(i) < members.size(); ++i) {
            Member m = members[static_cast<size_t>(i)];
            if (m) m->destroy();
        }
        GxArrayUtil::setLength(members, _maxSize);
        length = static_cast<int>(members.size());
        reindexLater();
        return _maxSize;
    }

protected:
    int _marker = 0;

    template <class F>
    void forSlots(F&& fn) {
        for (int i = 0; i < length; ++i) {
            if (static_cast<size_t>(i) >= members.size()) break;
            Member m = members[static_cast<size_t>(i)];  // keeps it alive through the call
            if (m) fn(m);
        }
    }

    template <class P>
    Member findFirst(P&& pred) {
        for (int i = 0; i < length && static_cast<size_t>(i) < members.size(); ++i) {
            const Member& m = members[static_cast<size_t>(i)];
            if (m && pred(m)) return m;
        }
        return nullptr;
    }

    // The first slot holding the object, or -1.
    int indexOf(const Member& object) const {
        if (!object) return -1;
        if (_indexStale) {
            _slotOf.clear();
            for (size_t i = members.size(); i-- > 0;)
                if (members[i]) _slotOf[members[i].get()] = static_cast<int>(i);
            _indexStale = false;
        }
        auto it = _slotOf.find(object.get());
        if (it == _slotOf.end()) return -1;
        size_t i = static_cast<size_t>(it->second);
        if (i < members.size() && members[i] == object) return it->second;
        reindexLater();
        return indexOf(object);
    }

    // Operations that move members around rebuild the index on next use.
    void reindexLater() const {
        _indexStale = true;
        _gapHint = 0;
    }

    Member firstAvailable(const GxClass<T>* cls, bool force) {
        if (force && !cls) return nullptr;
        return findFirst([&](const Member& m) {
            if (m->exists()) return false;
            if (!cls) return true;
            if (!cls->isInstance(m.get())) return false;
            return !force || cls->isExactly(m.get());
        });
    }

    Member recycleWith(const GxClass<T>* cls, bool force, bool revive) {
        if (_maxSize > 0) {
            if (length < _maxSize) {
                if (!cls) return nullptr;
                return add(cls->create());
            }
            if (_membersDropped || members.empty()) return nullptr;
            if (_marker >= static_cast<int>(members.size())) _marker = 0;
            Member m = members[static_cast<size_t>(_marker)];
            _marker += 1;
            if (_marker >= _maxSize) _marker = 0;
            if (m && revive) m->revive();
            return m;
        }
        Member found = firstAvailable(cls, force);
        if (found) {
            if (revive) found->revive();
            return found;
        }
        if (!cls) return nullptr;
        return add(cls->create());
    }

    int _maxSize = 0;
    mutable std::unordered_map<const T*, int> _slotOf;
    mutable bool _indexStale = false;
    bool _mayHoldTwice = false;
    mutable int _gapHint = 0;
    int _initialMaxSize = 0;
    bool _membersDropped = false;
};

} // namespace gx
