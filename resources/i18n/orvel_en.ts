<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>COrvelMainWindow</name>
    <message>
        <source>TITLE</source>
        <translation>Orvel</translation>
    </message>
    <message>
        <source>VERSION</source>
        <translation>0.1</translation>
    </message>
</context>
<context>
    <name>SettingsTable</name>
    <message>
        <source>SIDS_SETTINGS_WRITE</source>
        <translation>The settings could not be saved to '%'. The earlier settings file was kept.</translation>
    </message>
</context>
</TS>
