// The languages a program knows: every table read, by language identifier, and the current
// one through which all texts are translated. Without a current table every text is shown
// as written. Tables are shared, so one stays valid while anyone still holds it.
#pragma once

#include "skin/language_table.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

class CLanguageState {
public:
    CLanguageState() = default;
    CLanguageState(const CLanguageState&) = delete;
    CLanguageState& operator=(const CLanguageState&) = delete;

    static CLanguageState& Global();

    // Enters a table under its identifier, replacing an earlier one.
    void Enter(int languageId, std::shared_ptr<const LanguageTable> table);
    std::shared_ptr<const LanguageTable> Find(int languageId) const;
    // Makes the table under that identifier current; without one the current table stays.
    bool SelectLanguage(int languageId);
    std::shared_ptr<const LanguageTable> Current() const;
    // Forgets every table (tests and tools that load more than one language file).
    void Reset();
    // Forgets every table but the current one, for a program that never changes language
    // once it has chosen.
    void KeepOnlyCurrent();

    Translation TranslateText(std::u16string_view text) const;

private:
    mutable std::mutex m_lock;
    std::map<int, std::shared_ptr<const LanguageTable>> m_tables;
    std::shared_ptr<const LanguageTable> m_current;
};

// Translates through the program's current language.
Translation TranslateText(std::u16string_view text);
