// The language map and the current language.
#include "skin/language_state.h"

// One program-wide state, as a function-local static.
CLanguageState& CLanguageState::Global() {
    static CLanguageState state;
    return state;
}

void CLanguageState::Enter(int languageId, std::shared_ptr<const LanguageTable> table) {
    std::lock_guard lock(m_lock);
    // Replacing an entry does not touch m_current. If the old table was current, it stays current,
    // and it stays alive for anyone holding it.
    m_tables[languageId] = std::move(table);
}

std::shared_ptr<const LanguageTable> CLanguageState::Find(int languageId) const {
    std::lock_guard lock(m_lock);
    const auto found = m_tables.find(languageId);
    return found == m_tables.end() ? nullptr : found->second;
}

bool CLanguageState::SelectLanguage(int languageId) {
    std::lock_guard lock(m_lock);
    const auto found = m_tables.find(languageId);
    if (found == m_tables.end())
        return false;
    // The current table is a copy of the shared pointer, so a later Enter under the same id does
    // not change it.
    m_current = found->second;
    return true;
}

std::shared_ptr<const LanguageTable> CLanguageState::Current() const {
    std::lock_guard lock(m_lock);
    // Returns a copy taken under the lock, so callers can keep using it after the lock is
    // released.
    return m_current;
}

void CLanguageState::Reset() {
    std::lock_guard lock(m_lock);
    m_tables.clear();
    m_current.reset();
}

void CLanguageState::KeepOnlyCurrent() {
    std::lock_guard lock(m_lock);
    // Entries are compared by pointer, so every id sharing the current table is kept. With no
    // current table, every entry that holds a table is removed.
    std::erase_if(m_tables, [this](const auto& entry) { return entry.second != m_current; });
}

Translation CLanguageState::TranslateText(std::u16string_view text) const {
    // Current() takes the lock only to copy the pointer. Translation then runs outside the lock.
    if (const auto table = Current())
        return table->Translate(text);
    // With no current table the text comes back unchanged, marked with false.
    return {std::u16string(text), false};
}

Translation TranslateText(std::u16string_view text) {
    return CLanguageState::Global().TranslateText(text);
}
