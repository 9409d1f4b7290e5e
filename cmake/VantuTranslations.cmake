# What the translation catalogues cover, shared by the build of the catalogues, the
# "translations" target and the catalogue check.

# The languages of the user interface, each a catalogue resources/i18n/<language>.ts.
set(VANTU_UI_LANGUAGES zh_CN en_US vi_VN)

# The source folders whose texts are translated. A folder that does not exist yet is skipped
# when the scan runs, so a subsystem that arrives later is covered without editing this list.
set(VANTU_TRANSLATED_FOLDERS platform core views roster widgets app wall batch discovery backend)

# The options of every lupdate scan: only sources, no line numbers (they change with every
# edit and would make the catalogues churn), no entries for strings that are gone.
set(VANTU_LUPDATE_OPTIONS -silent -no-obsolete -locations none -extensions cpp,h,ui)
