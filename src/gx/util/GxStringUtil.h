#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/LabelValuePair.h"

namespace platform {
class BitmapData;
struct BitmapClass;
}

namespace gx {

// Static text helpers and the engine's debug string.
class GxStringUtil {
public:
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    static std::string formatTime(double seconds, bool showMS = false);
    static std::string formatArray(const std::vector<DebugValue>* list);
    static std::string formatStringMap(const std::vector<std::string>& keys);
    template <class V> static std::string formatStringMap(const std::map<std::string, V>& map) {
        std::vector<std::string> keys;
        for (const auto& kv : map) keys.push_back(kv.first);
        return formatStringMap(keys);
    }
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string formatBytes(double bytes, int32_t precision = 2);
    static std::string htmlFormat(const std::string& text, int32_t size = 12, const std::string& color = "FFFFFF",
                                  bool bold = false, bool italic = false, bool underlined = false);
    static std::string getDomain(const std::string& url);
    // Compares the class names of two objects (dotted full names, or the
    // last part of them when simple).
    static bool sameClassName(const std::type_info& a, const std::type_info& b, bool simple = true);
    template <class A, class B> static bool sameClassName(const A& a, const B& b, bool simple = true) {
        return sameClassName(typeid(a), typeid(b), simple);
    }
    static std::string className(const std::type_info& type, bool simple = false);
    // The pieces between the separators, empty ones kept: one more than
    // there are separators.
    static std::vector<std::string> split(const std::string& s, char sep);
    static std::string filterDigits(const std::string& input);
    static std::optional<std::vector<int32_t>> toIntArray(const std::string& data);
    static std::optional<std::vector<double>> toFloatArray(const std::string& data);
    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    static std::string bitmapToCSV(const platform::BitmapData& bitmap, bool invert = false, int32_t scale = 1,
                                   const std::vector<int32_t>* colorMap = nullptr);
    // bitmapToCSV of a picture by asset id (an error names a missing id), or
    // of a new bitmap of an embedded class.
    static std::string imageToCSV(const std::string& assetId, bool invert = false, int32_t scale = 1);
    static std::string imageToCSV(const std::shared_ptr<platform::BitmapClass>& image, bool invert = false,
                                  int32_t scale = 1);
    static std::string valueToString(const DebugValue& value, bool roundNumbers);
    static std::string getDebugString(std::initializer_list<Ref<LabelValuePair>> pairs);
    static std::string getDebugString(const std::vector<Ref<LabelValuePair>>& pairs);
};

} // namespace gx
