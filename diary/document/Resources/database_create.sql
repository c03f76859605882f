CREATE TABLE id_generator (
    id_table TEXT PRIMARY KEY,
    id_counter INTEGER NOT NULL
);

CREATE TABLE meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TABLE image (
    id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    image BLOB NOT NULL,
    image_ct TEXT NOT NULL,
    image_width INT NOT NULL,
    image_height INT NOT NULL,
    thumbnail BLOB NOT NULL,
    thumbnail_ct TEXT NOT NULL,
    thumbnail_width INT NOT NULL,
    thumbnail_height INT NOT NULL
);

CREATE TABLE vlx (
    id INTEGER NOT NULL PRIMARY KEY,
    name VARCHAR (64) NOT NULL,
    logo_image_id INTEGER,
    logo_align INTEGER NOT NULL,
    logo2_image_id INTEGER NOT NULL DEFAULT 0,
    logo2_align INTEGER NOT NULL DEFAULT 0,
    headline_left TEXT NOT NULL,
    headline_center TEXT NOT NULL,
    headline_right TEXT NOT NULL,
    footer_left TEXT NOT NULL,
    footer_center TEXT NOT NULL,
    footer_right TEXT NOT NULL,
    createdate DATETIME NOT NULL,
    entrycounter INTEGER NOT NULL,
    email_subject TEXT NOT NULL,
    email_body TEXT NOT NULL,
    display_empty_categories INTEGER NOT NULL,
    projectnumber TEXT,
    projectaddress TEXT,
    projectdescription TEXT,
    show_projectname INTEGER NOT NULL DEFAULT 0,
    show_projectnumber INTEGER NOT NULL DEFAULT 0,
    show_headleft INTEGER NOT NULL DEFAULT 0,
    show_headcenter INTEGER NOT NULL DEFAULT 0,
    show_headright INTEGER NOT NULL DEFAULT 0,
    show_footerleft INTEGER NOT NULL DEFAULT 0,
    show_footercenter INTEGER NOT NULL DEFAULT 0,
    show_footerright INTEGER NOT NULL DEFAULT 0,
    show_projectaddress INTEGER NOT NULL DEFAULT 0,
    show_projectdescription INTEGER NOT NULL DEFAULT 0,
    show_address1 INTEGER DEFAULT 0,
    show_address2 INTEGER DEFAULT 0,
    show_address3 INTEGER DEFAULT 0,
    address1 INTEGER DEFAULT -1,
    address2 INTEGER DEFAULT -1,
    address3 INTEGER DEFAULT -1
);

CREATE TABLE company (
    id INTEGER NOT NULL PRIMARY KEY,
    category INTEGER NOT NULL,
    type VARCHAR (64) NOT NULL,
    firstname VARCHAR (64) NOT NULL,
    lastname VARCHAR (64) NOT NULL,
    company VARCHAR (128) NOT NULL,
    street VARCHAR (128) NOT NULL,
    plz VARCHAR (16) NOT NULL,
    city VARCHAR (64) NOT NULL,
    telephone VARCHAR (64) NOT NULL,
    telefax VARCHAR (64) NOT NULL,
    mobile VARCHAR (64) NOT NULL,
    email VARCHAR (128) NOT NULL
);

CREATE TABLE entry (
    id INTEGER NOT NULL PRIMARY KEY,
    locked INTEGER NOT NULL,
    persistent_document BLOB,
    persistent_document_ct TEXT,
    number TEXT NOT NULL,
    inspection_date DATE NOT NULL,
    inspection_time_from TIME NOT NULL,
    inspection_time_to TIME NOT NULL,
    env_time TIME NOT NULL,
    env_weather1 TEXT NOT NULL,
    env_weather2 TEXT NOT NULL,
    env_weather3 TEXT NOT NULL,
    env_temperature TEXT NOT NULL,
    env_humidity TEXT NOT NULL,
    progress TEXT NOT NULL,
    deficiencies TEXT NOT NULL,
    tests TEXT,
    interventions TEXT,
    special_incidents TEXT,
    construction_material_sample INTEGER NOT NULL,
    notice TEXT,
    print_notice INTEGER NOT NULL,
    print_telephone_notice INTEGER NOT NULL
);

CREATE TABLE entry_attendee (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    company_id INTEGER,
    comment TEXT NOT NULL
);

CREATE TABLE entry_workforce (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    company_id INTEGER,
    comment TEXT NOT NULL,
    person_count INTEGER NOT NULL,
    person_type TEXT NOT NULL,
    man_hours REAL,
    pos INTEGER NOT NULL
);

CREATE TABLE entry_time_recording (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    workforce_id INTEGER NOT NULL,
    person_count INTEGER NOT NULL,
    person_type TEXT NOT NULL,
    time_from TIME,
    time_to TIME,
    breaks INTEGER,
    hours REAL
);

CREATE TABLE entry_progress (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    description TEXT NOT NULL,
    company_id INTEGER,
    date DATE
);

CREATE TABLE entry_photo (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    pos INTEGER NOT NULL,
    type INTEGER NOT NULL,
    photo_image_id INTEGER,
    caption TEXT NOT NULL,
    comment TEXT NOT NULL,
    company_id INTEGER,
    date DATE NOT NULL
);

CREATE TABLE entry_task (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    description TEXT NOT NULL,
    company_id INTEGER
);

CREATE TABLE entry_constructionmeasure (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    description TEXT NOT NULL,
    timefrom TIME NOT NULL,
    timeto TIME NOT NULL,
    company_id INTEGER,
    location TEXT,
    kks TEXT
);

CREATE TABLE entry_constructionmaterial (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    material TEXT NOT NULL,
    quantity REAL,
    unit TEXT,
    process TEXT NOT NULL,
    company_id INTEGER,
    material_temperature INTEGER NOT NULL,
    conditions TEXT NOT NULL,
    workflow TEXT NOT NULL,
    note TEXT NOT NULL,
    document TEXT
);

CREATE TABLE entry_scheduleddelivery (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    deliverynumber TEXT NOT NULL,
    deliveryindex TEXT NOT NULL,
    deliverydate DATE NOT NULL,
    company_id INTEGER,
    comment TEXT NOT NULL,
    document TEXT
);

CREATE TABLE addresslist (
    id INTEGER NOT NULL PRIMARY KEY,
    name TEXT NOT NULL
);

CREATE TABLE addresslist_item (
    id INTEGER NOT NULL PRIMARY KEY,
    addresslist_id INTEGER NOT NULL,
    active INTEGER NOT NULL,
    bcc INTEGER NOT NULL,
    type VARCHAR (64) NOT NULL,
    lastname VARCHAR (64) NOT NULL,
    company VARCHAR (128) NOT NULL,
    email VARCHAR (128) NOT NULL
);

CREATE TABLE external_entry_number (
    number TEXT NOT NULL,
    filepath TEXT NOT NULL
);

CREATE TABLE entry_telephone_notice (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    description TEXT NOT NULL,
    company_id INTEGER,
    time TIME NOT NULL
);

CREATE TABLE entry_concern (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    description TEXT NOT NULL,
    company_id INTEGER
);

CREATE TABLE entry_equipment (
    id INTEGER NOT NULL PRIMARY KEY,
    entry_id INTEGER NOT NULL,
    equipment TEXT NOT NULL,
    operating_zone TEXT NOT NULL,
    company_id INTEGER,
    entry_time TIME,
    exit_time TIME,
    operating_time INTEGER,
    downtime INTEGER,
    downtime_reasons TEXT NOT NULL,
    comment TEXT NOT NULL
);

CREATE INDEX IF NOT EXISTS addresslist_item_addresslist_id ON addresslist_item (addresslist_id);

CREATE INDEX IF NOT EXISTS entry_attendee_entry_id ON entry_attendee (entry_id);

CREATE INDEX IF NOT EXISTS entry_workforce_entry_id ON entry_workforce (entry_id);

CREATE INDEX IF NOT EXISTS entry_time_recording_entry_id ON entry_time_recording (entry_id);

CREATE INDEX IF NOT EXISTS entry_progress_entry_id ON entry_progress (entry_id, type);

CREATE INDEX IF NOT EXISTS entry_photo_entry_id ON entry_photo (entry_id, type);

CREATE INDEX IF NOT EXISTS entry_task_entry_id ON entry_task (entry_id, type);

CREATE INDEX IF NOT EXISTS entry_constructionmeasure_entry_id ON entry_constructionmeasure (entry_id);

CREATE INDEX IF NOT EXISTS entry_constructionmaterial_entry_id ON entry_constructionmaterial (entry_id);

CREATE INDEX IF NOT EXISTS entry_scheduleddelivery_entry_id ON entry_scheduleddelivery (entry_id);

CREATE INDEX IF NOT EXISTS entry_telephone_notice_entry_id ON entry_telephone_notice (entry_id);

CREATE INDEX IF NOT EXISTS entry_concern_entry_id ON entry_concern (entry_id);

CREATE INDEX IF NOT EXISTS entry_equipment_entry_id ON entry_equipment (entry_id);
