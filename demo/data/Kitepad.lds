Kitepad keeps all your notes in one tabbed window. Each tab is a plain
text page that is saved as you type, so nothing is ever lost.

Features:
- Unlimited tabs, each with its own colour and font
- Search across every page at once, with highlighted matches
- Reminders that pop up at the date and time you choose
- Import and export of plain text files
- Small footprint: runs from a floppy disk or a network drive

The unregistered version is fully functional for 30 days.
